#!/bin/bash
# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
#
# bench/compare.sh [REV]: the batch tool of another commit against the
# working tree's, side by side in one run, in release mode; says which
# sets got slower by more than BENCH_SLOWER percent (default 3).
#
# REV (default: the last release tag, else HEAD) is exported by `git
# archive` into a temporary folder and built there with the preset bench;
# the working tree is built with the same preset into BENCH_BUILD (default
# build-bench).  The sets are written once by the working tree's
# write_bench_sets, so both tools read the same files.  On every set the two
# outputs must be byte for byte the same before anything is timed; then the
# two tools take turns, BENCH_RUNS times (default 7), pinned to BENCH_CPU
# (default 0), and each keeps its best run, by processor time.  BENCH_COUNT sizes the sets (as
# for bench/run.sh, default 100000), BENCH_SETS names the sets (default all),
# BENCH_GNU=1 times GNU factor too, for a third column.  BENCH_CXX_FLAGS
# and BENCH_LINKER_FLAGS go to both builds as CMAKE_CXX_FLAGS and
# CMAKE_EXE_LINKER_FLAGS (say, a distribution's hardening flags).  Exit
# status: 0, or 1 when a set got slower or the outputs differ.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
cd "$source_dir"
rev=${1:-$(git describe --tags --abbrev=0 2>/dev/null || echo HEAD)}
cpu=${BENCH_CPU:-0}
runs=${BENCH_RUNS:-7}
count=${BENCH_COUNT:-100000}
slower=${BENCH_SLOWER:-3}
build=${BENCH_BUILD:-build-bench}
cmake_flags=(-DCMAKE_CXX_FLAGS="${BENCH_CXX_FLAGS:-}" -DCMAKE_EXE_LINKER_FLAGS="${BENCH_LINKER_FLAGS:-}")
jobs=$(nproc)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

commit=$(git rev-parse --short "$rev^{commit}")
echo "== Building $rev ($commit) in $work/old and the working tree in $build"
mkdir -p "$work/old-src"
git archive "$commit" | tar -x -C "$work/old-src"
cmake -S "$work/old-src" -B "$work/old" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF "${cmake_flags[@]}" > /dev/null
cmake --build "$work/old" -j "$jobs" --target factorizer-cli > /dev/null
cmake --preset bench -B "$build" "${cmake_flags[@]}" > /dev/null
cmake --build "$build" -j "$jobs" --target factorizer-cli write_bench_sets > /dev/null
old=$work/old/cli/factorizer-cli
new=$build/cli/factorizer-cli

"$build/bench/write_bench_sets" "$work" "$count" 1000 > /dev/null
seq 1 1000000 > "$work/small.txt"
sets=${BENCH_SETS:-"semiprimes primes random small below_2^40 balanced_40 balanced_42
  balanced_44 balanced_46 balanced_48 balanced_52 balanced_56 balanced_60"}

# The processor time (user and system) in nanoseconds of one run of "$@"
# < $1: on a shared machine it leaves out the time the run waited for
# the processor, which the wall time would count.
time_once() {
  python3 - "$@" <<'PY'
import os, subprocess, sys
with open(sys.argv[1]) as stdin, open(os.devnull, "w") as stdout:
    child = subprocess.Popen(sys.argv[2:], stdin=stdin, stdout=stdout)
    _, status, usage = os.wait4(child.pid, 0)
if status != 0:
    sys.exit("compare.sh: %s failed" % sys.argv[2])
print(round((usage.ru_utime + usage.ru_stime) * 1e9))
PY
}
smaller() { if [ -z "$1" ] || [ "$2" -lt "$1" ]; then echo "$2"; else echo "$1"; fi; }

echo "load: $(uptime)"
printf '%-12s %8s %10s %10s %8s' set lines "$commit (s)" "tree (s)" "tree/old"
[ "${BENCH_GNU:-0}" = 1 ] && printf ' %10s %8s' "factor (s)" "factor/tree"
echo
status=0
for set in $sets; do
  input=$work/$set.txt
  if ! cmp -s <("$old" < "$input") <("$new" < "$input"); then
    echo "compare.sh: the outputs differ on $set" >&2
    status=1
    continue
  fi
  a="" b="" g=""
  for _ in $(seq "$runs"); do
    a=$(smaller "$a" "$(time_once "$input" taskset -c "$cpu" "$old")")
    b=$(smaller "$b" "$(time_once "$input" taskset -c "$cpu" "$new")")
    if [ "${BENCH_GNU:-0}" = 1 ]; then
      g=$(smaller "$g" "$(time_once "$input" taskset -c "$cpu" factor)")
    fi
  done
  verdict=$(awk -v a="$a" -v b="$b" -v s="$slower" \
    'BEGIN { r = b / a; printf "%.3f%s", r, (r > 1 + s / 100 ? "  SLOWER" : "") }')
  printf '%-12s %8d %10.3f %10.3f %8s' "$set" "$(wc -l < "$input")" \
    "$(awk -v t="$a" 'BEGIN { print t / 1e9 }')" "$(awk -v t="$b" 'BEGIN { print t / 1e9 }')" \
    "${verdict%% *}"
  if [ "${BENCH_GNU:-0}" = 1 ]; then
    printf ' %10.3f %7.2fx' "$(awk -v t="$g" 'BEGIN { print t / 1e9 }')" \
      "$(awk -v g="$g" -v b="$b" 'BEGIN { print g / b }')"
  fi
  case $verdict in *SLOWER) printf '  slower by more than %s%%' "$slower"; status=1 ;; esac
  echo
done
echo "load: $(uptime)"
echo "(processor time, best of $runs runs in turns on CPU $cpu; tree/old above 1 is slower)"
exit "$status"
