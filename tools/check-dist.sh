#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
# Unpacks the source archive that make dist wrote into a folder of its own,
# away from any clone, and there builds it and runs its unit tests (make
# check), as a distribution that packages the release from the archive
# would.  The folder is removed afterwards, also when the check fails.
# Usage: check-dist.sh factorizer-VERSION.tar.gz
set -eu
archive=$(realpath "$1")
name=$(basename "$archive" .tar.gz)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$archive" -C "$work"
[ -f "$work/$name/CMakeLists.txt" ] || { echo "FAIL: $archive does not hold $name/"; exit 1; }
if [ -e "$work/$name/.git" ]; then
  echo "FAIL: $archive holds a .git"
  exit 1
fi
# git archive put the commit's time in; a build from the archive needs it.
tools=$work/$name/tools
grep -qx '[0-9][0-9]*' "$tools/source-date-epoch.txt" ||
  { echo "FAIL: no commit time in tools/source-date-epoch.txt"; exit 1; }

started=$(date +%s)
# The archive's own Makefile, with nothing of this shell's build settings.
env -u BUILD -u CMAKE_FLAGS -u SOURCE_DATE_EPOCH make -C "$work/$name" check
echo "$name.tar.gz builds and passes make check on its own ($(($(date +%s) - started)) s)"
