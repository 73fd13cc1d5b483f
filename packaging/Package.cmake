# The Debian package, made by CPack: `cpack -G DEB` in the build directory, or scripts/package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrelguide)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vantrel Guide for Linux developers")
set(CPACK_PACKAGE_CONTACT "The Vantrel Guide for Linux developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for the Vantrel Guide antimicrobial therapy handbook")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Vantrel Guide is a reader for a clinical reference handbook on antimicrobial therapy, laid "
    "out as on the handheld it was made for: a home page with letter buttons, an index, tables "
    "of contents, content pages, cross-reference tables, a key of abbreviations, a "
    "creatinine-clearance calculator and a post-exposure prophylaxis decision tool. It comes "
    "with a sample handbook and with vgtool, which inspects, checks, packs and unpacks handbook "
    "content files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies from the shared libraries the programs link (dpkg-shlibdeps). The font is copied
# into the package, so it needs no font package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Named as well, since full-text search cannot work without the search engine's library.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxapian30")

include(CPack)
