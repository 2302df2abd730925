#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# The batch tool reading standard input, under memcheck: a byte-order mark,
# a line ending in "\r\n", hexadecimal, text after the digits, a Cyrillic
# letter, the largest number, then a thousand short lines.  (Many threads
# handing blocks over are under memcheck in batch_test.)  Every line gives
# factors: exit status 0.
#   cli_lines.sh MEMCHECK_COMMAND... FACTORIZER_CLI
{
  printf '\357\273\277 12\r\n$1F\n0x1f\n+360abc\n12\320\264\n9223372036854775807\n'
  seq 1 1000
} | "$@"
