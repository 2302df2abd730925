#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Runs a command and passes when it ends with the given status, for the
# programs that end with 1 on purpose.  memcheck's own reports end it with 99.
#   expect_status.sh STATUS COMMAND...
expected=$1
shift
"$@"
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "expect_status.sh: exit status $status, expected $expected" >&2
  exit 1
fi
