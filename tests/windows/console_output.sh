#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# The batch tool writing to a console: Cyrillic shows as Cyrillic.  Under
# Wine a program whose output is a terminal writes to a console, which
# Wine shows on that terminal in its locale's encoding; `script` gives the
# tool a terminal.
#
#   console_output.sh FACTORIZER_CLI_EXE WINE_RUN [OPTION]...
set -eu
program=$1
shift

quoted=""
for word in "$@" "$program" -5 12 'х1F'; do
  quoted="$quoted '$word'"
done
# The terminal's own line ends (CR) and Wine's console controls (ESC [ ...)
# are not the tool's output.
LC_ALL=C.UTF-8 script -qec "$quoted" /dev/null </dev/null \
  | sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' | tr -d '\r' >"${TMPDIR:-/tmp}/console_output.$$"
expected=$(printf 'неправильное число\n1,2,2,3\nнеправильное число')
actual=$(cat "${TMPDIR:-/tmp}/console_output.$$")
rm -f "${TMPDIR:-/tmp}/console_output.$$"
if [ "$actual" != "$expected" ]; then
  echo "FAIL: the console showed:" >&2
  printf '%s\n' "$actual" | od -c | head -n 20 >&2
  exit 1
fi
echo "ok: Cyrillic on the console"
