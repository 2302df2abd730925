# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# What a Windows user downloads, made by `make windows-package` with CPack
# from the install tree: a zip to unpack anywhere and a per-user installer
# (NSIS).  Both hold one folder: the two programs, the DLLs and Qt plugins
# that they load, Qt's translations, readme.txt, and the notices of our
# licence and of the parts of others (Notices.cmake).

# Qt's plugins that the window loads: the platform, the native look, and the
# reader of the .ico picture that it shows as its icon.
set(qt_plugins Qt6::QWindowsIntegrationPlugin Qt6::QWindowsVistaStylePlugin Qt6::QICOPlugin)
set(runtime_plugins "")
foreach(plugin IN LISTS qt_plugins)
  get_target_property(type ${plugin} QT_PLUGIN_TYPE)
  list(APPEND runtime_plugins "$<TARGET_FILE:${plugin}>|${type}")
endforeach()

# Where the DLLs come from: Qt's own (beside Qt6Core.dll), and the
# compiler's C++, GCC and thread runtimes.
get_target_property(qt_core_dll Qt6::Core LOCATION)
get_filename_component(qt_dll_dir "${qt_core_dll}" DIRECTORY)
set(runtime_directories "${qt_dll_dir}")
set(notices_runtime_dlls "")
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${path}")
    get_filename_component(dir "${path}" DIRECTORY)
    get_filename_component(dir "${dir}" REALPATH)
    list(APPEND runtime_directories "${dir}")
    list(APPEND notices_runtime_dlls "${path}")
  endif()
endforeach()
list(REMOVE_DUPLICATES runtime_directories)

set(runtime_executables "")
foreach(program factorizer factorizer-cli)
  if(TARGET ${program})
    list(APPEND runtime_executables "$<TARGET_FILE:${program}>")
  endif()
endforeach()

install(CODE "
  set(runtime_executables \"${runtime_executables}\")
  set(runtime_plugins \"${runtime_plugins}\")
  set(runtime_directories \"${runtime_directories}\")
  set(runtime_destination \"${CMAKE_INSTALL_BINDIR}\")
  set(runtime_objdump \"${CMAKE_OBJDUMP}\")
  set(runtime_strip \"${CMAKE_STRIP}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallRuntime.cmake)

# Qt's own texts (the edit boxes' context menu) in the user's language, as
# the Debian package has them from qt6-translations-l10n: Qt looks for them
# in translations beside its DLLs.  From the Windows Qt where it has them,
# else the Linux Qt's, which are the same files.
set(qt_translations "")
foreach(dir "${qt_dll_dir}/../translations" "${qt_dll_dir}/../share/qt6/translations"
            "${QT_HOST_PATH}/share/qt6/translations")
  file(GLOB qt_translations "${dir}/qtbase_*.qm")
  if(qt_translations)
    break()
  endif()
endforeach()
if(qt_translations)
  install(FILES ${qt_translations} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
else()
  message(WARNING "No translations of Qt (qtbase_*.qm, Debian package qt6-translations-l10n): "
                  "the Windows packages will show Qt's texts in English")
endif()

# Our licence, the licences of Qt and of the compiler's runtime, and where
# their sources are.
set(FACTORIZER_WINDOWS_QT_RECIPE "" CACHE FILEPATH
    "The recipe that built the Qt for Windows (the SDK's build-sdk.sh), carried in the packages")
include(${CMAKE_CURRENT_LIST_DIR}/Notices.cmake)

# The readme, with Windows line ends for Notepad; it holds the batch tool's
# help (cli/help.txt) as the tool prints it, indented.  configure_file
# gives the template's lines their CR LF, not the lines of a value.
include(${PROJECT_SOURCE_DIR}/cmake/HelpText.cmake)
factorizer_help_text(help)
string(REPLACE "\n" "\r\n    " FACTORIZER_HELP_TEXT_INDENTED "    ${help}")
string(REGEX REPLACE " +\r\n" "\r\n" FACTORIZER_HELP_TEXT_INDENTED "${FACTORIZER_HELP_TEXT_INDENTED}")
configure_file(${PROJECT_SOURCE_DIR}/doc/readme-windows.txt.in
               ${PROJECT_BINARY_DIR}/readme.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/readme.txt DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY factorizer)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY factorizer)
# The publisher, as the version information of the programs names it, for
# the uninstall entry.
set(CPACK_PACKAGE_VENDOR "${FACTORIZER_PUBLISHER}")
# Our licence, on a page of its own before the folder is chosen.
set(CPACK_RESOURCE_FILE_LICENSE ${notices_dir}/LICENSE.txt)
set(CPACK_NSIS_PACKAGE_NAME factorizer)
set(CPACK_NSIS_DISPLAY_NAME factorizer)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/icon/factorizer.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/icon/factorizer.ico)
# lzma: a third smaller than zlib; solid would save 3 % more in twice the time.
set(CPACK_NSIS_COMPRESSOR lzma)
# The installer is a script of our own (NSIS.template.in beside this file):
# CPack's own asks for administrator rights and writes to the machine's
# registry.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
# Stripping writes a time into each PE file's header: that of
# SOURCE_DATE_EPOCH, else the time of the run.  CPack installs once for the
# zip and once for the installer; one time, that of the last commit, keeps
# their files the same, and the same from one run to the next.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CPACK_FACTORIZER_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE CPACK_FACTORIZER_SOURCE_DATE_EPOCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT CPACK_FACTORIZER_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    string(TIMESTAMP CPACK_FACTORIZER_SOURCE_DATE_EPOCH "%s" UTC)
  endif()
endif()
# That time, and the installer's file name: factorizer-VERSION-win64-setup.exe.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake)
# The same commit gives the same zip and installer: the packaged files get
# that time too, which both store with each file, and the zip is written
# again with its entries in order and nothing of the build machine.
set(CPACK_FACTORIZER_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageTimes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ReproducibleZip.cmake)
