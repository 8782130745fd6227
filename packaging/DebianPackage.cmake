# The Debian package, made by `cpack -G DEB` in the build folder from the
# install rules of packaging/CMakeLists.txt.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentavo)
set(CPACK_PACKAGE_VENDOR Zentavo)
set(CPACK_PACKAGE_CONTACT "${ZENTAVO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dictionary of Han characters with their Sino-Vietnamese readings")
# CPack puts the summary first and indents these lines itself.
set(CPACK_PACKAGE_DESCRIPTION
    "Zentavo finds a Han character by its Sino-Vietnamese reading, its radical
or its stroke count and shows its readings, Vietnamese meanings, pinyin,
variant forms and English gloss. It reads a Han text out in Sino-Vietnamese
and holds short classical works with readings and translations.
The interface is in Vietnamese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries the executable links, found by dpkg-shlibdeps; then what it
# loads by other means: the SVG icon engine (a Qt plug-in), the Firebird
# client and engine (dlopen) and the faces fonts.conf names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6svg6, libfbclient2, firebird3.0-server-core, fonts-noto-cjk, fonts-noto-core, fonts-liberation2")
# The faces for characters beyond Noto CJK (about 100 MB; without them those
# show as boxes), the desktop's own PDF viewer for the guide, and Qt's
# Wayland platform so the program runs natively there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-hanazono, fonts-babelstone-han, xdg-utils, qt6-wayland")
# Only the elevated relaunch after a failed open uses it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pkexec")
include(CPack)
