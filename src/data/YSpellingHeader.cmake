# Writes OUTPUT, a header holding the i/y table INPUT (dictionary/sources/
# readings/y-spelling.tsv) for the spelling routines. A printed form must be
# the i spelling or the y spelling of its line.
file(STRINGS "${INPUT}" lines ENCODING UTF-8)
set(rows "")
foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^#")
        continue()
    endif()
    if(NOT line MATCHES "^([^\t ]+)\t([^\t ]+)(\t.*)?$")
        message(FATAL_ERROR "${INPUT}: bad line: ${line}")
    endif()
    set(iForm "${CMAKE_MATCH_1}")
    set(printed "${CMAKE_MATCH_2}")
    set(yForm "${iForm}")
    set(found FALSE)
    foreach(pair "i:y" "í:ý" "ì:ỳ" "ỉ:ỷ" "ĩ:ỹ" "ị:ỵ")
        string(REPLACE ":" ";" pair "${pair}")
        list(GET pair 0 i)
        list(GET pair 1 y)
        string(LENGTH "${i}" iLength)
        string(LENGTH "${iForm}" length)
        math(EXPR start "${length} - ${iLength}")
        if(start GREATER_EQUAL 1)
            string(SUBSTRING "${iForm}" ${start} -1 last)
            if(last STREQUAL i)
                string(SUBSTRING "${iForm}" 0 ${start} initial)
                set(yForm "${initial}${y}")
                set(found TRUE)
            endif()
        endif()
    endforeach()
    if(NOT found OR (NOT printed STREQUAL iForm AND NOT printed STREQUAL yForm))
        message(FATAL_ERROR "${INPUT}: ${iForm} is not printed ${printed}")
    endif()
    string(APPEND rows "    {u\"${iForm}\", u\"${yForm}\", u\"${printed}\"},\n")
endforeach()
file(WRITE "${OUTPUT}.new"
    "// Generated from dictionary/sources/readings/y-spelling.tsv; do not edit.\n"
    "#pragma once\n\n"
    "namespace spelling::generated {\n\n"
    "struct YSpelling {\n"
    "    const char16_t* iForm;\n"
    "    const char16_t* yForm;\n"
    "    const char16_t* printed;\n"
    "};\n\n"
    "inline constexpr YSpelling kYSpelling[] = {\n${rows}};\n\n"
    "} // namespace spelling::generated\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
