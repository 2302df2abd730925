#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Formats the C++ sources that git knows of by .clang-format.
#   tools/format.sh          rewrites the files that need it
#   tools/format.sh --check  changes nothing; lists the files that need it
#                            and fails when there is one
set -eu
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "format.sh: $clang_format is missing (Debian package clang-format)" >&2
  exit 2
fi

check=false
case ${1:-} in
  --check) check=true ;;
  "") ;;
  *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac

files=$(git ls-files '*.cpp' '*.h')
if ! $check; then
  # shellcheck disable=SC2086  # one file name per word: none has a blank
  "$clang_format" -i --style=file $files
  exit 0
fi

# One clang-format per file, on every processor; each prints the name of a
# file it would change.
# shellcheck disable=SC2016  # $0 and $1 belong to the inner shell
unformatted=$(printf '%s\n' $files | xargs -P "$(nproc)" -n 1 sh -c '
  if ! "$0" --style=file --dry-run -Werror "$1" >/dev/null 2>&1; then
    echo "format.sh: $1 is not formatted (tools/format.sh rewrites it)" >&2
    echo "$1"
  fi
' "$clang_format" | wc -l)
if [ "$unformatted" -gt 0 ]; then
  echo "format.sh: $unformatted files to format" >&2
  exit 1
fi
