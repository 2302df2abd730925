# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
#
# The notices that go with the Windows programs (zip and installer): our
# licence, the licences of the parts of others that they load (Qt, the GCC
# runtime, the MinGW-w64 runtime), and THIRD-PARTY-NOTICES.txt, which says
# which part is under which licence, of which version, and where its source
# is.  The texts are taken from the build machine's Debian packages, where
# they are kept verbatim: the GNU licences of base-files, and each part's
# own copyright file from the package that holds it.  All get Windows line
# ends, for Notepad.
#
# Set before this file is included:
#   notices_runtime_dlls   the compiler's runtime DLLs that the programs load
#   FACTORIZER_WINDOWS_QT  the Qt for Windows, with the SDK's SDK-SOURCES.txt
#   FACTORIZER_WINDOWS_QT_RECIPE  the SDK's build recipe (build-sdk.sh)
#   qt_translations        Qt's translations that the packages carry
# Installs LICENSE.txt and THIRD-PARTY-NOTICES.txt beside the programs, the
# texts in licenses/, and the SDK's record of its sources and its recipe,
# byte for byte, in qt-source/.

set(notices_dir ${PROJECT_BINARY_DIR}/notices)
file(REMOVE_RECURSE ${notices_dir})
file(MAKE_DIRECTORY ${notices_dir}/licenses ${notices_dir}/qt-source)

# notices_copy(SOURCE NAME): SOURCE as notices/NAME, with CR LF line ends;
# configure runs again when SOURCE changes.
function(notices_copy source name)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${source} is missing: the Windows packages need its text for ${name}")
  endif()
  file(READ "${source}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  # A last line without its line end, as one of Debian's files has, gets one.
  if(NOT text MATCHES "\n$")
    string(APPEND text "\n")
  endif()
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${notices_dir}/${name}" "${text}")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
endfunction()

# debian_package(FILE PREFIX): the Debian package that holds FILE, as
# PREFIX_package, its version PREFIX_version, its source package and that
# version PREFIX_source, PREFIX_source_version, and its copyright file
# PREFIX_copyright.
function(debian_package file prefix)
  get_filename_component(real "${file}" REALPATH)
  execute_process(COMMAND dpkg-query -S "${real}" OUTPUT_VARIABLE owner
                  RESULT_VARIABLE failed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed OR NOT owner MATCHES "^([^:, ]+)(:[^:]+)?: ")
    message(FATAL_ERROR "no Debian package holds ${real}: its notices cannot be found")
  endif()
  set(package ${CMAKE_MATCH_1})
  execute_process(COMMAND dpkg-query -W "-f=\${Version}|\${source:Package}|\${source:Version}" ${package}
                  OUTPUT_VARIABLE fields RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-query does not know ${package}")
  endif()
  string(REPLACE "|" ";" fields "${fields}")
  list(GET fields 0 version)
  list(GET fields 1 source)
  list(GET fields 2 source_version)
  set(${prefix}_package ${package} PARENT_SCOPE)
  set(${prefix}_version ${version} PARENT_SCOPE)
  set(${prefix}_source ${source} PARENT_SCOPE)
  set(${prefix}_source_version ${source_version} PARENT_SCOPE)
  set(${prefix}_copyright /usr/share/doc/${package}/copyright PARENT_SCOPE)
endfunction()

# Ours.
notices_copy(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)

# The GNU licences, as Qt and the GCC runtime are under them: the LGPL 3
# is a set of permissions added to the GPL 3, which it needs beside it.
notices_copy(/usr/share/common-licenses/LGPL-3 licenses/LGPL-3.0-only.txt)
notices_copy(/usr/share/common-licenses/GPL-3 licenses/GPL-3.0-only.txt)

# Qt: the copyright files of Debian's packages of the same sources (the
# Linux Qt that serves the cross-build with moc, rcc and uic), which
# name every licence inside the DLLs, those of the libraries that Qt
# bundles (FreeType, HarfBuzz, libpng, libjpeg, zlib, PCRE2, ...) too.
debian_package(${QT_HOST_PATH_CMAKE_DIR}/../libQt6Core.so.6 qt)
notices_copy(${qt_copyright} licenses/qt6-base-copyright.txt)
set(qt_translations_source "")
if(qt_translations)
  list(GET qt_translations 0 translation)
  debian_package(${translation} translations)
  notices_copy(${translations_copyright} licenses/qt6-translations-copyright.txt)
  set(qt_translations_source "${translations_source} ${translations_source_version}")
endif()

# Which sources the Qt for Windows was built from: the SDK's own record,
# and the recipe that built it, both carried as they are in qt-source/.
set(qt_sdk_sources ${FACTORIZER_WINDOWS_QT}/SDK-SOURCES.txt)
set(qt_qtbase_source "")
set(qt_qttools_tag "")
if(EXISTS ${qt_sdk_sources})
  file(READ ${qt_sdk_sources} sdk_sources)
  if(sdk_sources MATCHES "qtbase: Debian source package qt6-base ([^\r\n ]+)")
    set(qt_qtbase_source ${CMAKE_MATCH_1})
  endif()
  if(sdk_sources MATCHES "qttools: set\\(QT_REPO_MODULE_VERSION \"([^\"]+)\"\\)")
    set(qt_qttools_tag v${CMAKE_MATCH_1})
  endif()
  file(COPY_FILE ${qt_sdk_sources} ${notices_dir}/qt-source/SDK-SOURCES.txt)
endif()
if(NOT qt_qtbase_source OR NOT qt_qttools_tag)
  message(WARNING "${qt_sdk_sources} does not say which sources this Qt was built from: "
                  "the Windows packages will not say where Qt's source is")
endif()
if(FACTORIZER_WINDOWS_QT_RECIPE AND EXISTS "${FACTORIZER_WINDOWS_QT_RECIPE}")
  file(COPY_FILE ${FACTORIZER_WINDOWS_QT_RECIPE} ${notices_dir}/qt-source/build-sdk.sh)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${FACTORIZER_WINDOWS_QT_RECIPE})
else()
  message(WARNING "The Qt SDK's recipe (FACTORIZER_WINDOWS_QT_RECIPE, build-sdk.sh beside the "
                  "SDK's tarball) is not at hand: the Windows packages will not show how Qt's DLLs "
                  "were built")
endif()

# The GCC runtime, with the exception that lets a program of any licence
# use it: its text is part of GCC's copyright file.
set(gcc_dll "")
set(mingw_dll "")
foreach(dll IN LISTS notices_runtime_dlls)
  get_filename_component(name ${dll} NAME)
  if(name STREQUAL "libwinpthread-1.dll")
    set(mingw_dll ${dll})
  else()
    set(gcc_dll ${dll})
  endif()
endforeach()
if(NOT gcc_dll OR NOT mingw_dll)
  message(FATAL_ERROR "the compiler's runtime DLLs were not found: ${notices_runtime_dlls}")
endif()
debian_package(${gcc_dll} gcc)
notices_copy(${gcc_copyright} licenses/gcc-runtime-copyright.txt)
file(READ ${gcc_copyright} gcc_copyright_text)
string(FIND "${gcc_copyright_text}" "GCC RUNTIME LIBRARY EXCEPTION" exception_start)
set(exception_last_line "requirements of the license of GCC.\n")
string(FIND "${gcc_copyright_text}" "${exception_last_line}" exception_end)
if(exception_start LESS 0 OR exception_end LESS exception_start)
  message(FATAL_ERROR "${gcc_copyright} holds no GCC Runtime Library Exception")
endif()
string(LENGTH "${exception_last_line}" length)
math(EXPR length "${exception_end} + ${length} - ${exception_start}")
string(SUBSTRING "${gcc_copyright_text}" ${exception_start} ${length} exception)
file(WRITE ${notices_dir}/gcc-exception.txt "${exception}")
notices_copy(${notices_dir}/gcc-exception.txt licenses/GCC-exception-3.1.txt)
file(REMOVE ${notices_dir}/gcc-exception.txt)
# The GCC sources that Debian's MinGW-w64 compiler is built from: its
# version is that of GCC's own Debian package, then the cross package's.
set(gcc_upstream_source "")
set(gcc_release ${CMAKE_CXX_COMPILER_VERSION})
if(gcc_version MATCHES "^((.+)-[^-]+)\\+${gcc_source_version}(\\+b[0-9]+)?$")
  set(gcc_upstream_source ${CMAKE_MATCH_1})
  set(gcc_release ${CMAKE_MATCH_2})
endif()

# The MinGW-w64 runtime: the thread library, and the start-up code linked
# into each program.
debian_package(${mingw_dll} mingw)
notices_copy(${mingw_copyright} licenses/mingw-w64-copyright.txt)

set(qt_version ${Qt6_VERSION})

# The overview, from the template beside this file without its own header.
file(READ ${CMAKE_CURRENT_LIST_DIR}/THIRD-PARTY-NOTICES.txt.in notice)
string(REGEX REPLACE "^(#[^\n]*\n)+" "" notice "${notice}")
string(CONFIGURE "${notice}" notice @ONLY)
file(WRITE ${notices_dir}/notice.txt "${notice}")
notices_copy(${notices_dir}/notice.txt THIRD-PARTY-NOTICES.txt)
file(REMOVE ${notices_dir}/notice.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/THIRD-PARTY-NOTICES.txt.in)

install(FILES ${notices_dir}/LICENSE.txt ${notices_dir}/THIRD-PARTY-NOTICES.txt
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${notices_dir}/licenses DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${notices_dir}/qt-source DESTINATION ${CMAKE_INSTALL_BINDIR})
