# Installing and packaging.  `cmake --install` puts the programs in bin and,
# with the window, its desktop entry, metainfo and icons (see app/); this
# file adds the manual page and the Debian package made by `make package`,
# or, in a Windows build, the zip and the installer of
# `make windows-package` (cmake/windows/).

set(CPACK_PACKAGE_NAME factorizer)
set(CPACK_PACKAGE_VENDOR "factorizer developers")
set(CPACK_PACKAGE_CONTACT "factorizer developers <factorizer@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "split a whole number into its prime factors")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows/Packaging.cmake)
  include(CPack)
  return()
endif()

install(FILES ${PROJECT_SOURCE_DIR}/doc/factorizer-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION
    "A small window with one input box and one button: type a whole number,\n"
    "press the button, and read its prime factors after a leading 1 (12 gives\n"
    "1,2,2,3).  Decimal and hexadecimal numbers up to 2^63 - 1.  The window's\n"
    "texts are in Russian.\n"
    "\n"
    "factorizer-cli answers numbers given as arguments or lines of input the\n"
    "same way.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# The libraries the programs link to, with their versions, as dpkg-shlibdeps
# finds them; Qt's platform and image plugins come with libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the edit boxes' context menu) in the user's language; the
# computed dependencies are added to this one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
# The window needs some font to write with.  On a Wayland desktop Qt's
# Wayland platform makes it a native client; without it Qt falls back to
# X11 through Xwayland, so it is recommended, as Debian's Qt 6 programs
# that name it do, not depended on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-wayland")

include(CPack)
