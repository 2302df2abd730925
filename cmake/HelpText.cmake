# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
# factorizer_help_text(VAR): the batch tool's help, cli/help.txt without
# its leading comment lines and its last line break.  The tool prints it,
# and the Windows readme holds it, so that the two cannot differ.
function(factorizer_help_text var)
  set(file ${PROJECT_SOURCE_DIR}/cli/help.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  string(REGEX REPLACE "^(#[^\n]*\n)+" "" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
