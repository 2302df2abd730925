#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# The program file carries the icon MAINICON, in Russian (language 1049),
# whose one image is the icon file's, byte for byte.
#
#   check_icon.sh PROGRAM.exe ICON.ico
set -eu
program=$1
icon=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

listing=$(wrestool -l "$program")
echo "$listing"
echo "$listing" | grep -q "^--type=14 --name='MAINICON' --language=1049 " || fail "no icon group MAINICON in language 1049"
echo "$listing" | grep -q "^--type=3 --name=1 --language=1049 \[type=icon offset=0x[0-9a-f]* size=744\]" \
  || fail "no 744-byte icon image 1 in language 1049"

# An .ico file is a 6-byte header and a 16-byte entry per image, then the
# images; the resource holds the image alone.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wrestool -x -R --type=3 --name=1 "$program" >"$work/image"
tail -c +23 "$icon" >"$work/expected"
cmp -s "$work/image" "$work/expected" || fail "the icon image differs from $icon"
# The group names one image, icon 1: 32 x 32 pixels, 16 colours, one
# plane of 4 bits per pixel, 744 bytes.
wrestool -x -R --type=14 --name=MAINICON "$program" | od -An -tx1 | tr -d ' \n' >"$work/group"
[ "$(cat "$work/group")" = "0000010001002020100001000400e80200000100" ] \
  || fail "unexpected icon group $(cat "$work/group")"
echo "ok: MAINICON"
