#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
# tools/sha256sums.sh keeps one line for each file made in a folder: a file
# written again replaces its line, another file's line stays while the
# file does, and sha256sum --check accepts the result.
# Usage: sha256sums_test.sh TOOLS_SHA256SUMS_SH
set -eu
sums_tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/SHA256SUMS" 2>/dev/null; exit 1; }

echo one >"$work/factorizer_1.0.0_amd64.deb"
echo two >"$work/factorizer-1.0.0.tar.gz"
sh "$sums_tool" "$work/factorizer_1.0.0_amd64.deb"
sh "$sums_tool" "$work/factorizer-1.0.0.tar.gz"
[ "$(wc -l <"$work/SHA256SUMS")" -eq 2 ] || fail "two files, not two lines"

echo three >"$work/factorizer_1.0.0_amd64.deb"
sh "$sums_tool" "$work/factorizer_1.0.0_amd64.deb"
[ "$(wc -l <"$work/SHA256SUMS")" -eq 2 ] || fail "a file written again has more than one line"
(cd "$work" && sha256sum --check --quiet SHA256SUMS) || fail "the lines do not check"

rm "$work/factorizer-1.0.0.tar.gz"
sh "$sums_tool" "$work/factorizer_1.0.0_amd64.deb"
[ "$(cat "$work/SHA256SUMS")" = "$(cd "$work" && sha256sum factorizer_1.0.0_amd64.deb)" ] ||
  fail "the line of a file that is gone stayed, or the other went"
echo "SHA256SUMS keeps one line for each file there"
