# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads).
#
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x86_64-mingw.toolchain.cmake \
#     -DFACTORIZER_WINDOWS_QT=/path/to/qt-for-windows
#
# FACTORIZER_WINDOWS_QT is the prefix of a Qt 6 built for x86_64-w64-mingw32
# (the folder with bin/Qt6Core.dll and lib/cmake/Qt6); `make windows` passes
# the SDK it unpacks, or WINDOWS_QT.  Qt's moc, rcc and uic are the Linux
# ones of Debian's Qt (QT_HOST_PATH), which must be of the same minor version.
# Programs built here run under Wine: CTest starts them through
# tools/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${_triplet}-windres)
set(CMAKE_AR /usr/bin/${_triplet}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${_triplet}-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile projects read this file again and see only what is listed here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FACTORIZER_WINDOWS_QT)
if(NOT FACTORIZER_WINDOWS_QT AND DEFINED ENV{FACTORIZER_WINDOWS_QT})
  set(FACTORIZER_WINDOWS_QT $ENV{FACTORIZER_WINDOWS_QT})
endif()
if(FACTORIZER_WINDOWS_QT)
  get_filename_component(FACTORIZER_WINDOWS_QT "${FACTORIZER_WINDOWS_QT}" ABSOLUTE)
  set(FACTORIZER_WINDOWS_QT "${FACTORIZER_WINDOWS_QT}" CACHE PATH "Qt 6 for Windows (MinGW-w64)" FORCE)
  set(ENV{FACTORIZER_WINDOWS_QT} "${FACTORIZER_WINDOWS_QT}")
  list(PREPEND CMAKE_FIND_ROOT_PATH "${FACTORIZER_WINDOWS_QT}")
  list(PREPEND CMAKE_PREFIX_PATH "${FACTORIZER_WINDOWS_QT}/lib/cmake")
endif()

# The compiler's own headers and libraries; nothing of the Linux system.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine: moc, rcc and uic")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")

# The same source gives the same program files wherever and whenever it is
# built: no time in the PE headers (the install's strip writes that of
# SOURCE_DATE_EPOCH, see windows/Packaging.cmake), and the source and build
# folders named relative to themselves wherever the compiler writes a path
# (__FILE__, debug information).
get_filename_component(_source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
set(CMAKE_CXX_FLAGS_INIT "-ffile-prefix-map=${_source_dir}/=./ -ffile-prefix-map=${CMAKE_BINARY_DIR}/=./")
set(CMAKE_C_FLAGS_INIT "${CMAKE_CXX_FLAGS_INIT}")

# The tests' programs run under Wine, in a Wine prefix of the build tree,
# finding Qt's DLLs in its bin folder.
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${_source_dir}/tools/wine-run.sh;--prefix=${CMAKE_BINARY_DIR}/wine-prefix;--path=${FACTORIZER_WINDOWS_QT}/bin"
    CACHE STRING "Runs a Windows program built here")
