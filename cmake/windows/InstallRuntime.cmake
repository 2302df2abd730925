# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Run by `cmake --install` (and so by CPack) for a Windows build: puts beside
# the programs the DLLs that they and their Qt plugins load, found by reading
# the import tables of the .exe, plugin and DLL files, and nothing else.  The
# Windows system DLLs are in none of the searched folders and stay out.
# (file(GET_RUNTIME_DEPENDENCIES) would do, but looks for the lower-cased
# names, which a Linux file system does not find: qt6core.dll.)
#
# Set by the install rule before this script runs:
#   runtime_executables  the built .exe files
#   runtime_plugins      the Qt plugins, as FILE|TYPE (TYPE: platforms, styles, ...)
#   runtime_directories  where the DLLs are looked for: Qt's and the compiler's
#   runtime_destination  the programs' folder under the prefix
#   runtime_objdump, runtime_strip  the cross binutils

cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

set(destination "${CMAKE_INSTALL_PREFIX}/${runtime_destination}")

# install_stripped(FILE FOLDER): copies FILE into FOLDER, without its symbols
# when the install strips (CPack does) and FILE has any: the compiler's
# runtime DLLs carry ten times their code in symbols and debug information.
# A file without them (Qt's, from the SDK) is copied as it is, byte for
# byte: stripping it anyway would write a new time into its header.
function(install_stripped file folder)
  file(INSTALL "${file}" DESTINATION "${folder}")
  get_filename_component(name "${file}" NAME)
  set(has_symbols OFF)
  if(CMAKE_INSTALL_DO_STRIP)
    # Sections .debug_*, which come with the symbols.  (objdump -t is no
    # guide: it lists the import thunks of any DLL as symbols.)
    execute_process(COMMAND "${runtime_objdump}" -h "${file}" OUTPUT_VARIABLE headers
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot read the sections of ${file}")
    endif()
    if(headers MATCHES "\\.debug")
      set(has_symbols ON)
    endif()
  endif()
  if(has_symbols)
    execute_process(COMMAND "${runtime_strip}" --strip-unneeded "${folder}/${name}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot strip ${folder}/${name}")
    endif()
  endif()
endfunction()

set(plugin_files "")
foreach(entry IN LISTS runtime_plugins)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 type)
  install_stripped("${file}" "${destination}/${type}")
  list(APPEND plugin_files "${file}")
endforeach()

# The DLLs in the searched folders, by their names in lower case: Windows
# compares DLL names without regard to case, and import tables write them
# either way (Qt6Core.dll, KERNEL32.dll).
set(known_dlls "")
foreach(dir IN LISTS runtime_directories)
  file(GLOB found LIST_DIRECTORIES false "${dir}/*.dll" "${dir}/*.DLL")
  foreach(path IN LISTS found)
    get_filename_component(name "${path}" NAME)
    string(TOLOWER "${name}" key)
    if(NOT DEFINED dll_${key})
      set(dll_${key} "${path}")
      list(APPEND known_dlls "${key}")
    endif()
  endforeach()
endforeach()

# Every DLL that a program, a plugin or one of the DLLs found imports, and
# that is in the searched folders, the DLLs found first in the order given.
set(pending ${runtime_executables} ${plugin_files})
set(dlls "")
while(pending)
  list(POP_FRONT pending file)
  execute_process(COMMAND "${runtime_objdump}" -p "${file}"
                  OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot read the imports of ${file}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: " "" name "${import}")
    string(TOLOWER "${name}" key)
    if(DEFINED dll_${key} AND NOT key IN_LIST dlls)
      list(APPEND dlls "${key}")
      list(APPEND pending "${dll_${key}}")
    endif()
  endforeach()
endwhile()

foreach(key IN LISTS dlls)
  install_stripped("${dll_${key}}" "${destination}")
endforeach()

cmake_policy(POP)
