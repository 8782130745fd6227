# Writes the AppStream metadata from its template. Included by the packaging
# folder at configure time, and run with -P by the install test to prove the
# screenshots block valid once it has an address.
#
# In: ZENTAVO_METAINFO_IN, ZENTAVO_METAINFO_OUT, PROJECT_VERSION,
# ZENTAVO_RELEASE_DATE, ZENTAVO_SCREENSHOTS_URL.
#
# AppStream takes screenshots only as web addresses. The pictures are
# installed with the program; the metadata lists them once the project
# publishes them somewhere, under ZENTAVO_SCREENSHOTS_URL.

# The guide's pictures shown as screenshots, the first the default:
# file name, then the English and the Vietnamese caption.
set(ZENTAVO_SCREENSHOTS
    "main-window.png|Looking up a character by its reading|Tra một chữ theo âm đọc"
    "view-radicals.png|Finding a character by its radical|Tìm chữ theo bộ thủ"
    "transliteration.png|Reading a Han text in Sino-Vietnamese|Phiên âm một đoạn chữ Hán"
    "samples.png|A Tang poem with its reading and translation|Một bài thơ Đường với âm đọc và bản dịch")

set(ZENTAVO_SCREENSHOTS_XML "")
if(ZENTAVO_SCREENSHOTS_URL)
    set(base "${ZENTAVO_SCREENSHOTS_URL}")
    if(NOT base MATCHES "/$")
        string(APPEND base "/")
    endif()
    set(type " type=\"default\"")
    string(APPEND ZENTAVO_SCREENSHOTS_XML "  <screenshots>\n")
    foreach(shot IN LISTS ZENTAVO_SCREENSHOTS)
        string(REPLACE "|" ";" fields "${shot}")
        list(GET fields 0 file)
        list(GET fields 1 caption)
        list(GET fields 2 caption_vi)
        string(APPEND ZENTAVO_SCREENSHOTS_XML
            "    <screenshot${type}>\n"
            "      <caption>${caption}</caption>\n"
            "      <caption xml:lang=\"vi\">${caption_vi}</caption>\n"
            "      <image type=\"source\">${base}${file}</image>\n"
            "    </screenshot>\n")
        set(type "")
    endforeach()
    string(APPEND ZENTAVO_SCREENSHOTS_XML "  </screenshots>\n")
endif()

configure_file(${ZENTAVO_METAINFO_IN} ${ZENTAVO_METAINFO_OUT} @ONLY)
