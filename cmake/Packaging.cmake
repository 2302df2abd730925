# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Installing and packaging.  `cmake --install` puts the programs in bin and,
# with the window, its desktop entry, metainfo and icons (see app/); this
# file adds the manual pages, the copyright and the changelog, and the
# Debian package made by `make package`,
# or, in a Windows build, the zip and the installer of
# `make windows-package` (cmake/windows/).

set(FACTORIZER_BUG_ADDRESS factorizer@example.org)
set(CPACK_PACKAGE_NAME factorizer)
set(CPACK_PACKAGE_VENDOR "factorizer developers")
set(CPACK_PACKAGE_CONTACT "factorizer developers <${FACTORIZER_BUG_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "split a whole number into its prime factors")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows/Packaging.cmake)
  include(CPack)
  return()
endif()

# The manual pages, with the version, the date and the part they share put
# in, and gzipped as Debian installs them (-n: no name or time inside).
find_program(GZIP gzip REQUIRED)
set(man_pages factorizer-cli)
if(FACTORIZER_BUILD_GUI)
  list(APPEND man_pages factorizer)
endif()
file(READ ${PROJECT_SOURCE_DIR}/doc/numbers.man FACTORIZER_MAN_NUMBERS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/numbers.man)
set(man_files)
foreach(page IN LISTS man_pages)
  set(man ${PROJECT_BINARY_DIR}/doc/${page}.1)
  configure_file(${PROJECT_SOURCE_DIR}/doc/${page}.1.in ${man} @ONLY)
  add_custom_command(OUTPUT ${man}.gz
    COMMAND ${GZIP} -9n -c ${man} > ${man}.gz
    DEPENDS ${man} VERBATIM)
  list(APPEND man_files ${man}.gz)
endforeach()

# What Debian asks of every package in its documentation folder: the
# copyright (machine-readable) and the changelog, which for a package made
# here, not from a Debian source package, is changelog.gz.
set(debian ${PROJECT_SOURCE_DIR}/cmake/debian)
file(STRINGS ${debian}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^factorizer \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog starts with \"${changelog_top}\", "
                      "not with version ${PROJECT_VERSION} of project()")
endif()
configure_file(${debian}/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
  COMMAND ${GZIP} -9n -c ${debian}/changelog > ${PROJECT_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${debian}/changelog VERBATIM)
add_custom_target(documents ALL DEPENDS ${man_files} ${PROJECT_BINARY_DIR}/debian/changelog.gz)
# make package builds the target programs alone: the documents go with them.
add_dependencies(programs documents)

# A stripped install (cmake --install --strip, and the package) leaves out
# the compilers' names and versions too, as Debian's own packages do.
string(CONFIGURE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program factorizer factorizer-cli)
      set(file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/${program}")
      if(EXISTS "${file}")
        execute_process(COMMAND "@CMAKE_OBJCOPY@" --remove-section=.comment "${file}"
                        COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()
]] strip_comments @ONLY)
install(CODE "${strip_comments}")
install(FILES ${man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
