#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
# Gives every file of the tree that states no copyright and licence, as
# reuse lint lists them, the project's header in the file's own comment
# syntax (template .reuse/templates/factorizer.jinja2); the files that can
# carry none are covered by .reuse/dep5 instead.  Run it after new files
# came in; it changes nothing in a file that has its header.
# Usage: tools/licence-headers.sh
set -eu
cd "$(dirname "$0")/.."

list=$(mktemp)
trap 'rm -f "$list"' EXIT
reuse lint | sed -n '/^# MISSING COPYRIGHT AND LICENSING INFORMATION/,/^# SUMMARY/s/^\* //p' >"$list" || true
while IFS= read -r file; do
  # The comment syntax where reuse does not know it from the file's name.
  case "$file" in
  *.xml.in) style=html ;;
  *.desktop.in | *.txt | *.supp | *.dict | .ci/* | Makefile | .clang-format | .clang-tidy | .gitignore) style=python ;;
  *.rc) style=c ;;
  *) style= ;;
  esac
  reuse annotate --copyright "the factorizer developers" --year 2026 --license MIT \
    --template factorizer ${style:+--style "$style"} "$file"
done <"$list"
reuse lint >/dev/null || { reuse lint; exit 1; }
