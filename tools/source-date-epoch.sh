#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
# Prints the time, in seconds since 1970, that the builds write into what
# they make in place of the time of the build (SOURCE_DATE_EPOCH of the
# Reproducible Builds conventions): SOURCE_DATE_EPOCH itself when set, else
# the time of the last commit, from git in a clone and from
# tools/source-date-epoch.txt, where git archive writes it, in a source
# archive.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd -P)
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "$SOURCE_DATE_EPOCH"
elif [ "$(git -C "$top" rev-parse --show-toplevel 2>/dev/null)" = "$top" ]; then
  git -C "$top" log -1 --format=%ct
else
  stamp=$(sed -n 's/^\([0-9][0-9]*\)$/\1/p' "$top/tools/source-date-epoch.txt")
  [ -n "$stamp" ] || { echo "$0: no git and no time in tools/source-date-epoch.txt" >&2; exit 1; }
  echo "$stamp"
fi
