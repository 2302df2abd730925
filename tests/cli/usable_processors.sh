#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# The batch tool uses the processors of its affinity mask, which taskset
# narrows (under Wine too: Wine gives a Windows program the mask of its
# Linux process).
#
#   usable_processors.sh [RUNNER [OPTION]...] PROBE
# PROBE prints cli::usable_processors(); RUNNER (the Windows build's Wine
# runner) starts it.
set -eu

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

all=$(taskset -c 0 "$@" | tr -d '\r')
[ "$all" = 1 ] || fail "on processor 0 alone: $all"
if [ "$(nproc --all)" -ge 2 ]; then
  two=$(taskset -c 0,1 "$@" | tr -d '\r')
  [ "$two" = 2 ] || fail "on processors 0 and 1: $two"
fi
free=$("$@" | tr -d '\r')
[ "$free" = "$(nproc)" ] || fail "unrestricted: $free, nproc says $(nproc)"
echo "ok: $free processors, 1 and 2 under taskset"
