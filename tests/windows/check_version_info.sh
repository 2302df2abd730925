#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
#
# A program file's version information is the one that the build gives it,
# from project()'s version: what Properties > Details shows.
#
#   check_version_info.sh PROGRAM.exe VERSION
set -eu
program=$1
version=$2
name=$(basename "$program" .exe)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$(dirname "$0")/version_info.py" "$program" >"$work/found"
cat >"$work/expected" <<END
FileVersion#=$version.0
ProductVersion#=$version.0
CompanyName=the factorizer developers
FileDescription=$(sed -n 's/^FileDescription=//p' "$work/found")
FileVersion=$version
InternalName=$name
LegalCopyright=Copyright (C) 2026 the factorizer developers
OriginalFilename=$name.exe
ProductName=factorizer
ProductVersion=$version
END
cat "$work/found"
diff "$work/expected" "$work/found" || {
  echo "FAIL: the version information of $program is not that of $name $version" >&2
  exit 1
}
grep -q "^FileDescription=$name, ." "$work/found" || {
  echo "FAIL: the file description of $program does not name $name" >&2
  exit 1
}
echo "ok: $name $version"
