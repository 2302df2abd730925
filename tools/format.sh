#!/bin/sh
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

unformatted=0
for file in $files; do
  if ! "$clang_format" --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "format.sh: $file is not formatted (tools/format.sh rewrites it)" >&2
    unformatted=$((unformatted + 1))
  fi
done
if [ "$unformatted" -gt 0 ]; then
  echo "format.sh: $unformatted files to format" >&2
  exit 1
fi
