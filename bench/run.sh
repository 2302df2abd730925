#!/bin/bash
# bench/run.sh BUILD_DIR: the benchmarks of a release build.
#   1. Google Benchmark: mnogitel and the factor command per number, one core.
#   2. factorizer-cli against GNU factor as whole processes on the same
#      generated files, both pinned to one core, then factorizer-cli on two
#      and on all cores.
#   3. The peak resident size of factorizer-cli on a million lines.
#   4. The slowest inputs of 19 characters in the divisor search.
# The sets: products of a 31-bit and a 32-bit prime, random primes in
# [2^62, 2^63), random odd 63-bit numbers, and the small numbers 1 to BENCH_SMALL
# (the lines of seq).
# BENCH_CPU picks the core for the one-core runs (default 0), BENCH_COUNT the
# size of the sets (default 100000; the semiprimes are a twentieth of that),
# BENCH_SMALL the last of the small numbers (default 10000000), BENCH_RUNS
# the number of runs whose best time counts (default 5).
set -euo pipefail

build=${1:?usage: bench/run.sh BUILD_DIR}
cpu=${BENCH_CPU:-0}
count=${BENCH_COUNT:-100000}
runs=${BENCH_RUNS:-5}
small=${BENCH_SMALL:-10000000}
cli=$build/cli/factorizer-cli
for tool in "$cli" "$build/bench/factor_bench" "$build/bench/write_bench_sets" \
            "$build/bench/slowest_input"; do
  [ -x "$tool" ] || { echo "run.sh: $tool is missing; build $build first" >&2; exit 2; }
done
command -v factor >/dev/null || { echo "run.sh: GNU factor (coreutils) is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The wall time in nanoseconds of one run of "$@" < $input.
time_once() {
  local input=$1 start end
  shift
  start=$(date +%s%N)
  "$@" < "$input" > /dev/null
  end=$(date +%s%N)
  echo $(( end - start ))
}

seconds() { awk -v ns="$1" 'BEGIN { printf "%.3f", ns / 1e9 }'; }
# The smaller of a best-so-far (empty at first) and a new time.
smaller() { if [ -z "$1" ] || [ "$2" -lt "$1" ]; then echo "$2"; else echo "$1"; fi; }

# The best wall time in seconds of $runs runs of "$@" < $input: the machine
# may be shared, and the best run is the one least disturbed.
best_time() {
  local input=$1 best="" t
  shift
  for _ in $(seq "$runs"); do
    t=$(time_once "$input" "$@")
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  seconds "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
per_line() { awk -v s="$1" -v n="$2" 'BEGIN { printf "%.3f", s / n * 1e6 }'; }

all_cpus=$(taskset -pc $$ | sed 's/.*: //')
echo "== Machine"
echo "nproc: $(nproc); this process may use CPUs $all_cpus; one-core runs on CPU $cpu"
grep -m1 'model name' /proc/cpuinfo || true
factor --version | head -n 1
echo

echo "== Google Benchmark, one core: time per number"
taskset -c "$cpu" "$build/bench/factor_bench" --benchmark_counters_tabular=true
echo

echo "== Whole processes: factorizer-cli against GNU factor (best of $runs runs)"
"$build/bench/write_bench_sets" "$work" "$count"
seq 1 "$small" > "$work/small.txt"
printf '%-11s %8s %11s %11s %7s %11s %7s %11s %7s\n' set lines "factor 1c" "ours 1c" ratio \
  "ours 2c" ratio "ours all" ratio
for set in semiprimes primes random small; do
  input=$work/$set.txt
  lines=$(wc -l < "$input")
  # The same factors as GNU factor, line for line, before any timing.
  if ! cmp -s <("$cli" < "$input") <(factor < "$input" | sed 's/^[0-9]*:/1/; s/ /,/g'); then
    echo "run.sh: factorizer-cli and GNU factor disagree on $set" >&2
    exit 1
  fi
  # The four ways take turns, so that a disturbance of the machine falls
  # on all of them alike; each keeps its best run.
  second=$(( (cpu + 1) % $(nproc) ))
  gnu="" one="" two="" all=""
  for _ in $(seq "$runs"); do
    gnu=$(smaller "$gnu" "$(time_once "$input" taskset -c "$cpu" factor)")
    one=$(smaller "$one" "$(time_once "$input" taskset -c "$cpu" "$cli")")
    two=$(smaller "$two" "$(time_once "$input" taskset -c "$cpu,$second" "$cli")")
    all=$(smaller "$all" "$(time_once "$input" "$cli")")
  done
  gnu=$(seconds "$gnu") one=$(seconds "$one") two=$(seconds "$two") all=$(seconds "$all")
  printf '%-11s %8d %10ss %10ss %6sx %10ss %6sx %10ss %6sx\n' "$set" "$lines" "$gnu" "$one" \
    "$(ratio "$gnu" "$one")" "$two" "$(ratio "$gnu" "$two")" "$all" "$(ratio "$gnu" "$all")"
  printf '%-11s %8s %9s us %8s us %7s %8s us %7s %8s us\n' "" "per line" \
    "$(per_line "$gnu" "$lines")" "$(per_line "$one" "$lines")" "" \
    "$(per_line "$two" "$lines")" "" "$(per_line "$all" "$lines")"
done
echo "(ratio: GNU factor on one core over factorizer-cli; 2c and all: factorizer-cli"
echo " on two and on all usable cores, GNU factor having one thread only)"
echo

echo "== How far the cores really help: factorizer-cli on the random set"
echo "(nproc counts the processors offered; on a shared or virtual machine fewer"
echo " may really run at once, which the speedup shows)"
usable=$(nproc)
base=$(best_time "$work/random.txt" taskset -c "$cpu" "$cli")
counts=""
for (( c = 1; c < usable; c *= 2 )); do counts="$counts $c"; done
for cores in $counts $usable; do
  t=$(best_time "$work/random.txt" taskset -c "0-$(( cores - 1 ))" "$cli")
  echo "$cores core(s): ${t}s, speedup $(ratio "$base" "$t")"
done
echo

echo "== Peak resident size of factorizer-cli on a million lines"
for where in one all; do
  if [ "$where" = one ]; then pin=(taskset -c "$cpu"); else pin=(); fi
  kb=$( { /usr/bin/time -f '%M' "${pin[@]}" "$cli" < "$work/million.txt" > /dev/null; } 2>&1 )
  echo "$where core(s): $kb KiB"
done
echo

echo "== The slowest inputs of 19 characters in the divisor search (every factor), one core"
taskset -c "$cpu" "$build/bench/slowest_input" 20000
