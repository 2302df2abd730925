#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Prints the prefix of the Qt for Windows that the cross-build uses.
#
#   tools/windows-qt.sh BUILD_DIR SDK_TARBALL [QT_DIR]
#
# With QT_DIR (a Qt 6 for x86_64-w64-mingw32 of one's own), that folder.
# Otherwise the SDK tarball, checked against the .sha256 beside it, is
# unpacked into BUILD_DIR once, and again only when the tarball changes.
set -eu

build=$1
sdk=$2
own=${3:-}

if [ -n "$own" ]; then
  if [ ! -d "$own/lib/cmake/Qt6" ]; then
    echo "windows-qt.sh: $own has no lib/cmake/Qt6: not a Qt 6 prefix" >&2
    exit 1
  fi
  (cd "$own" && pwd)
  exit 0
fi

if [ ! -f "$sdk" ]; then
  echo "windows-qt.sh: no Qt for Windows: $sdk is missing (set WINDOWS_SDK_DIR, or WINDOWS_QT to a Qt of your own)" >&2
  exit 1
fi
name=$(basename "$sdk")
name=${name%.tar.xz}
mkdir -p "$build"
target="$build/$name"
stamp="$target/.unpacked-from"

if [ -f "$sdk.sha256" ]; then
  sum=$(sed -e 's/[[:space:]].*//' "$sdk.sha256")
else
  sum=$(sha256sum "$sdk" | sed -e 's/[[:space:]].*//')
fi
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$sum" ]; then
  if [ -f "$sdk.sha256" ]; then
    actual=$(sha256sum "$sdk" | sed -e 's/[[:space:]].*//')
    if [ "$actual" != "$sum" ]; then
      echo "windows-qt.sh: $sdk does not match its sha256" >&2
      exit 1
    fi
  fi
  echo "Unpacking $sdk into $build" >&2
  rm -rf "$target"
  tar -xJf "$sdk" -C "$build"
  if [ ! -d "$target/lib/cmake/Qt6" ]; then
    echo "windows-qt.sh: $sdk did not give $target/lib/cmake/Qt6" >&2
    exit 1
  fi
  printf '%s\n' "$sum" >"$stamp"
fi
(cd "$target" && pwd)
