#!/bin/sh
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
# write_bench_sets ends with status 1 and names the file when a set cannot
# be written whole (here the first set goes to /dev/full, a full disk), so
# that the benchmarks never time a short set as if it were whole.
# Usage: bench_sets_write_failure.sh WRITE_BENCH_SETS
set -eu
write_sets=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ln -s /dev/full "$work/semiprimes.txt"
status=0
"$write_sets" "$work" 100 10 2>"$work/stderr" || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status on a full disk, not 1"; exit 1; }
grep -q "semiprimes.txt: No space left on device" "$work/stderr" ||
  { echo "FAIL: the message does not name the file and the cause:"; cat "$work/stderr"; exit 1; }
[ ! -e "$work/primes.txt" ] || { echo "FAIL: went on to the next set after a failed one"; exit 1; }
echo "a set that cannot be written whole ends write_bench_sets with status 1"
