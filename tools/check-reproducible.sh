#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
# Builds the Debian package of the last commit twice, from two copies of
# the tree in folders of different names and depths, the second with every
# file's time set to the time it was copied, and compares the two packages
# byte for byte.  When they differ, diffoscope (where installed) shows
# where.  The builds leave the tests out (BUILD_TESTING=OFF), which changes
# nothing in what the package holds.
# Usage: check-reproducible.sh
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
started=$(date +%s)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
debs=""
for tree in "$work/one/factorizer" "$work/second/copy/of-the/source"; do
  mkdir -p "$tree"
  git -C "$top" archive HEAD | tar -x -C "$tree"
  if [ -n "$debs" ]; then
    sleep 1
    find "$tree" -exec touch {} +
  fi
  # The make of the copy finds the commit's time in the copy itself.
  env -u BUILD -u SOURCE_DATE_EPOCH make -C "$tree" package JOBS="$jobs" \
    CMAKE_FLAGS=-DBUILD_TESTING=OFF >"$tree.log" 2>&1 ||
    { tail -n 30 "$tree.log"; echo "FAIL: the package of $tree was not built"; exit 1; }
  debs="$debs $(ls "$tree"/build/factorizer_*.deb)"
done

set -- $debs
if cmp "$1" "$2"; then
  echo "$(basename "$1"): the two builds are the same, byte for byte ($(($(date +%s) - started)) s)"
  exit 0
fi
if command -v diffoscope >/dev/null; then
  diffoscope "$1" "$2" || true
fi
echo "FAIL: two builds of the same commit gave different packages"
exit 1
