# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# The protections that Debian builds every package with, as
# `DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags` gives them on
# Debian 12: fortified C library calls, a stack protector, format checks,
# read-only relocations bound at start (relro, bind-now), and position-
# independent executables.  (hardening-check also looks for control-flow
# protection, which no Debian 12 program has: the C library's start files
# lack its marks, so the linker drops them from every program.)  They apply to every target of a Linux build, the
# library inside the programs included; the sanitized tests leave the
# fortified calls out (cmake/Warnings.cmake), so that the sanitizers see the
# plain ones.  -DFACTORIZER_HARDENING=OFF builds without them, to compare.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(hardening_default ON)
else()
  set(hardening_default OFF)
endif()
option(FACTORIZER_HARDENING "Build with Debian's hardening flags" ${hardening_default})

if(FACTORIZER_HARDENING)
  # glibc fortifies only optimized code; a Debug build (-O0) would warn.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# No build path in the programs: the compiler writes the source and build
# folders into the debug information (and so into the build ID that
# survives stripping) as "." and "build", wherever the tree lies.  The
# later map wins where both match, as the build folder may lie inside the
# source folder.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
