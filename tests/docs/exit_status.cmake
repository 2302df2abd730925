# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
#
# cmake -DSOURCE_DIR=... -P exit_status.cmake: the exit status that the
# batch tool's help lists (cli/help.txt, which the Windows readme holds
# too) against the EXIT STATUS section of its manual page, the one
# complete account: the same statuses, and each cause of a failure (a
# usage error, reading, writing, memory) under the same status in both.

include(${SOURCE_DIR}/cmake/HelpText.cmake)
set(PROJECT_SOURCE_DIR ${SOURCE_DIR})
factorizer_help_text(help)
file(READ ${SOURCE_DIR}/doc/factorizer-cli.1.in man)

# Each status: the status's number and the words that follow it, in lower
# case, as "N:words" items of a list.  CMake's lists split on ";", which the
# texts would otherwise hold.
string(REPLACE ";" "," help "${help}")
string(REPLACE ";" "," man "${man}")

# The help: the lines " N  words" after "Exit status:", up to a blank line.
if(NOT help MATCHES "\nExit status:\n(([^\n]+\n?)+)")
  message(FATAL_ERROR "cli/help.txt has no \"Exit status:\" list")
endif()
string(REGEX REPLACE "\n$" "" lines "${CMAKE_MATCH_1}")
string(REPLACE "\n" ";" lines "${lines}")
set(help_items "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ *([0-9]+) +(.*)$")
    list(APPEND help_items "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
  elseif(help_items)
    # A status's words that go on onto the next line.
    list(POP_BACK help_items last)
    list(APPEND help_items "${last} ${line}")
  endif()
endforeach()

# The manual page: from ".SH EXIT STATUS" to the next section, each
# ".TP" item whose tag is a number, its text up to the next request that
# starts a paragraph or an item.
if(NOT man MATCHES "\n\\.SH \"?EXIT STATUS\"?\n(.*)")
  message(FATAL_ERROR "doc/factorizer-cli.1.in has no EXIT STATUS section")
endif()
set(section "${CMAKE_MATCH_1}")
string(FIND "${section}" "\n.SH " end)
if(end GREATER -1)
  string(SUBSTRING "${section}" 0 ${end} section)
endif()
string(REPLACE "\n" ";" lines "${section}")
set(man_items "")
set(in_item OFF)
set(tag_next OFF)
foreach(line IN LISTS lines)
  if(tag_next)
    set(tag_next OFF)
    if(line MATCHES "^(\\.B +)?\"?([0-9]+)\"?$")
      list(APPEND man_items "${CMAKE_MATCH_2}:")
      set(in_item ON)
    endif()
  elseif(line MATCHES "^\\.TP")
    set(tag_next ON)
    set(in_item OFF)
  elseif(line MATCHES "^\\.(PP|P|LP|IP|SH|SS)( |$)")
    set(in_item OFF)
  elseif(in_item)
    # The words of a line, without the font requests and escapes.
    string(REGEX REPLACE "^\\.[A-Z]+ +" "" words "${line}")
    string(REGEX REPLACE "\\\\\\(..|\\\\[-&e]" " " words "${words}")
    list(POP_BACK man_items last)
    list(APPEND man_items "${last} ${words}")
  endif()
endforeach()

set(failures 0)
macro(fail text)
  message("FAIL: ${text}")
  math(EXPR failures "${failures} + 1")
endmacro()

# status_of(ITEMS PATTERN VAR): the statuses whose words match PATTERN.
function(status_of items pattern var)
  set(found "")
  foreach(item IN LISTS items)
    string(TOLOWER "${item}" item)
    if(item MATCHES "^([0-9]+):(.*)$")
      set(status ${CMAKE_MATCH_1})
      if(CMAKE_MATCH_2 MATCHES "${pattern}")
        list(APPEND found ${status})
      endif()
    endif()
  endforeach()
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

status_of("${help_items}" "." help_statuses)
status_of("${man_items}" "." man_statuses)
message("help:        ${help_items}")
message("manual page: ${man_items}")
list(LENGTH help_statuses count)
if(count EQUAL 0)
  fail("no statuses found in the help")
endif()
if(NOT help_statuses STREQUAL man_statuses)
  fail("the help lists the statuses ${help_statuses}, the manual page ${man_statuses}")
endif()

foreach(cause "usage" "read|input" "writ|output" "memory")
  status_of("${help_items}" "${cause}" in_help)
  status_of("${man_items}" "${cause}" in_man)
  if(NOT in_help STREQUAL in_man)
    fail("\"${cause}\": status ${in_help} in the help, ${in_man} in the manual page")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "the help and the manual page differ on the exit status")
endif()
