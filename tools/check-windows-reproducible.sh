#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
#
# Builds the Windows zip and installer of one commit twice, in two folders
# of different names, one after the other, with another time zone and
# locale the second time, and checks that both builds give the same bytes.
# On a difference, diffoscope shows where it is.
#
#   tools/check-windows-reproducible.sh [COMMIT]     (HEAD by default)
#
# Each build is a clone of the commit, built by make without the tests, as
# the packages hold none of them; the build takes SOURCE_DATE_EPOCH from
# the commit, as the Reproducible Builds conventions have it, and one set
# outside is left out here.  WINDOWS_SDK_DIR, JOBS and TMPDIR as for make.
# Keeps the two folders only when the builds differ.
set -eu
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}")
sdk_dir=$(realpath "${WINDOWS_SDK_DIR:-../shared/windows}")
jobs=${JOBS:-$(nproc)}
unset SOURCE_DATE_EPOCH

work=$(mktemp -d "${TMPDIR:-/tmp}/windows-reproducible.XXXXXX")
keep=false
trap '$keep || rm -rf "$work"' EXIT

# build FOLDER: the commit's packages in FOLDER/build-windows.
build() {
  folder=$1
  shift
  git clone --quiet --no-hardlinks "$PWD" "$folder"
  git -C "$folder" checkout --quiet --detach "$commit"
  started=$(date +%s)
  env "$@" make -C "$folder" --no-print-directory windows JOBS="$jobs" WINDOWS_SDK_DIR="$sdk_dir" \
    WINDOWS_CMAKE_FLAGS=-DBUILD_TESTING=OFF >"$folder.log" 2>&1 &&
    (cd "$folder/build-windows" && env "$@" cpack >>"$folder.log" 2>&1) ||
    { tail -n 30 "$folder.log"; echo "FAIL: the build in $folder failed (log: $folder.log)"; keep=true; exit 1; }
  echo "built in $folder: $(($(date +%s) - started)) s"
}

build "$work/a"
build "$work/second-build-in-another-folder" TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=C.UTF-8

same=true
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/a/build-windows/CMakeCache.txt")
for package in "factorizer-$version-win64.zip" "factorizer-$version-win64-setup.exe"; do
  first=$work/a/build-windows/$package
  second=$work/second-build-in-another-folder/build-windows/$package
  if cmp -s "$first" "$second"; then
    echo "same: $package $(sha256sum "$first" | cut -d ' ' -f 1)"
  else
    same=false
    echo "DIFFERENT: $package"
    if command -v diffoscope >/dev/null 2>&1; then
      diffoscope --text - "$first" "$second" | head -n 200 || true
    else
      cmp -l "$first" "$second" | head -n 20 || true
    fi
  fi
done
if ! $same; then
  keep=true
  echo "FAIL: two builds of $commit differ (kept in $work)"
  exit 1
fi
echo "two builds of $commit give the same zip and installer"
