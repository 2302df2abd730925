# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
#
# The Windows resources of the two programs (program.rc.in beside this file):
# the icon and the version information, whose version is project()'s.

# Who makes the programs, as the version information, the installer's entry
# in the installed programs and the notices name them; the copyright line
# is the release's own (FACTORIZER_COPYRIGHT, set with the version).
set(FACTORIZER_PUBLISHER "the factorizer developers")

# factorizer_program_resources(TARGET DESCRIPTION): TARGET.exe carries the
# icon and its version information, DESCRIPTION its file description.
function(factorizer_program_resources target description)
  set(rc_name ${target})
  set(rc_description "${description}")
  set(rc_icon "${PROJECT_SOURCE_DIR}/app/icon/factorizer.ico")
  set(rc_copyright "Copyright (C) ${FACTORIZER_COPYRIGHT}")
  set(rc_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in ${rc_file} @ONLY)
  target_sources(${target} PRIVATE ${rc_file})
  # windres reads the icon when it compiles: a new picture remakes the file.
  set_source_files_properties(${rc_file} PROPERTIES OBJECT_DEPENDS "${rc_icon}")
endfunction()
