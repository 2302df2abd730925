#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
# Writes the SHA-256 of each FILE into SHA256SUMS beside it, in place of an
# older line for the same name; the lines of other files there stay while
# those files do, so that one SHA256SUMS lists all that was made in a
# folder.  `sha256sum -c SHA256SUMS` in that folder checks them.
# Usage: sha256sums.sh FILE...
set -eu
for file in "$@"; do
  dir=$(dirname "$file")
  name=$(basename "$file")
  sums="$dir/SHA256SUMS"
  (
    cd "$dir"
    if [ -f SHA256SUMS ]; then
      # sha256sum writes "HASH  NAME"; the names here hold no blanks.
      while read -r hash other; do
        if [ "$other" != "$name" ] && [ -f "$other" ]; then
          echo "$hash  $other"
        fi
      done <SHA256SUMS
    fi
    sha256sum "$name"
  ) | sort -k 2 >"$sums.new"
  mv "$sums.new" "$sums"
done
