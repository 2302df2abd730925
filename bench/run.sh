#!/bin/bash

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# bench/run.sh BUILD_DIR: the benchmarks of a release build.
#   1. Google Benchmark: mnogitel and the factor command per number, one core.
#   2. factorizer-cli against GNU factor as whole processes on the same
#      generated files, both pinned to one core, then factorizer-cli on 2,
#      4, 8 and all cores, and its speedup on each set.
#   3. The time per number against bit length, 1 to 63, of both on one core.
#   4. The start-up of a one-shot call of both, by hyperfine, on one core.
#   5. The peak resident size of factorizer-cli on a million lines.
#   6. The slowest inputs of 19 characters in the divisor search.
# Steps 2 and 3 draw doc/bench-speedup.png and doc/bench-bits.png (gnuplot).
# The sets: products of a 31-bit and a 32-bit prime, random primes in
# [2^62, 2^63), random odd 63-bit numbers, and the small numbers 1 to BENCH_SMALL
# (the lines of seq).
# BENCH_CPU picks the core for the one-core runs (default 0), BENCH_COUNT the
# size of the sets (default 100000; the semiprimes are a twentieth of that),
# BENCH_SMALL the last of the small numbers (default 10000000), BENCH_RUNS
# the number of runs whose best time counts (default 5), BENCH_BITS_COUNT the
# numbers of each bit length (default 100000), BENCH_FIGURES the directory of
# the drawings (default doc/ of the source tree).
set -euo pipefail

build=${1:?usage: bench/run.sh BUILD_DIR}
cpu=${BENCH_CPU:-0}
count=${BENCH_COUNT:-100000}
runs=${BENCH_RUNS:-5}
small=${BENCH_SMALL:-10000000}
bits_count=${BENCH_BITS_COUNT:-100000}
figures=${BENCH_FIGURES:-$(cd "$(dirname "$0")/.." && pwd)/doc}
cli=$build/cli/factorizer-cli
for tool in "$cli" "$build/bench/factor_bench" "$build/bench/write_bench_sets" \
            "$build/bench/slowest_input"; do
  [ -x "$tool" ] || { echo "run.sh: $tool is missing; build $build first" >&2; exit 2; }
done
command -v factor >/dev/null || { echo "run.sh: GNU factor (coreutils) is missing" >&2; exit 2; }
for tool in hyperfine gnuplot; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (make deps)" >&2; exit 2; }
done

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
"$build/bench/write_bench_sets" "$work" "$count" "$bits_count"
seq 1 "$small" > "$work/small.txt"
echo "load: $(uptime)"
# The processors of this process, one per line, and the first k of them
# as a list for taskset.
cpu_list=$(echo "$all_cpus" | tr ',' '\n' \
  | awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); ++c) print c }')
usable=$(echo "$cpu_list" | wc -l)
first_cpus() { echo "$cpu_list" | head -n "$1" | paste -sd,; }
counts=""
for k in 2 4 8; do if [ "$k" -lt "$usable" ]; then counts="$counts $k"; fi; done
counts="$counts $usable"
sets="semiprimes primes random small"
printf '%-11s %8s %11s %11s %7s %11s %7s %11s %7s\n' set lines "factor 1c" "ours 1c" ratio \
  "ours 2c" ratio "ours all" ratio
declare -A speedups
for set in $sets; do
  input=$work/$set.txt
  lines=$(wc -l < "$input")
  # The same factors as GNU factor, line for line, before any timing.
  if ! cmp -s <("$cli" < "$input") <(factor < "$input" | sed 's/^[0-9]*:/1/; s/ /,/g'); then
    echo "run.sh: factorizer-cli and GNU factor disagree on $set" >&2
    exit 1
  fi
  # The ways take turns, so that a disturbance of the machine falls on all
  # of them alike; each keeps its best run.  GNU factor and the one-core
  # runs are on CPU $cpu, the others on the first k usable processors.
  declare -A best=()
  gnu=""
  for _ in $(seq "$runs"); do
    gnu=$(smaller "$gnu" "$(time_once "$input" taskset -c "$cpu" factor)")
    best[1]=$(smaller "${best[1]:-}" "$(time_once "$input" taskset -c "$cpu" "$cli")")
    for k in $counts; do
      best[$k]=$(smaller "${best[$k]:-}" "$(time_once "$input" taskset -c "$(first_cpus "$k")" "$cli")")
    done
  done
  second=${counts# }
  second=${second%% *}
  one=$(seconds "${best[1]}") two=$(seconds "${best[$second]}")
  all=$(seconds "${best[$usable]}") gnu=$(seconds "$gnu")
  printf '%-11s %8d %10ss %10ss %6sx %10ss %6sx %10ss %6sx\n' "$set" "$lines" "$gnu" "$one" \
    "$(ratio "$gnu" "$one")" "$two" "$(ratio "$gnu" "$two")" "$all" "$(ratio "$gnu" "$all")"
  printf '%-11s %8s %9s us %8s us %7s %8s us %7s %8s us\n' "" "per line" \
    "$(per_line "$gnu" "$lines")" "$(per_line "$one" "$lines")" "" \
    "$(per_line "$two" "$lines")" "" "$(per_line "$all" "$lines")"
  for k in 1 $counts; do
    speedups[$set,$k]=$(ratio "${best[1]}" "${best[$k]}")
  done
done
echo "(ratio: GNU factor on one core over factorizer-cli; 2c and all: factorizer-cli"
echo " on two and on all usable cores, GNU factor having one thread only)"
echo

echo "== Speedup of factorizer-cli on k processors over one (the runs above)"
printf '%-11s' set; for k in 1 $counts; do printf ' %7s' "k=$k"; done; echo
for set in $sets; do
  printf '%-11s' "$set"; for k in 1 $counts; do printf ' %6sx' "${speedups[$set,$k]}"; done; echo
done
for k in 1 $counts; do
  printf '%s' "$k"
  for set in $sets; do printf ' %s' "${speedups[$set,$k]}"; done
  echo
done > "$work/speedup.dat"
echo "load: $(uptime)"
echo

echo "== Time per number against bit length, one core (best of $runs, in turns)"
# What a process costs before its first line, timed on an empty input in
# the same turns, is taken off.
: > "$work/empty.txt"
gnu0="" ours0=""
for _ in $(seq "$runs"); do
  gnu0=$(smaller "$gnu0" "$(time_once "$work/empty.txt" taskset -c "$cpu" factor)")
  ours0=$(smaller "$ours0" "$(time_once "$work/empty.txt" taskset -c "$cpu" "$cli")")
done
printf '%4s %12s %12s %7s\n' bits "factor (us)" "ours (us)" ratio
for bits in $(seq 1 63); do
  input=$work/bits_$bits.txt
  gnu="" ours=""
  for _ in $(seq "$runs"); do
    gnu=$(smaller "$gnu" "$(time_once "$input" taskset -c "$cpu" factor)")
    ours=$(smaller "$ours" "$(time_once "$input" taskset -c "$cpu" "$cli")")
  done
  gnu_us=$(awk -v t="$gnu" -v t0="$gnu0" -v n="$bits_count" 'BEGIN { printf "%.3f", (t - t0) / n / 1e3 }')
  ours_us=$(awk -v t="$ours" -v t0="$ours0" -v n="$bits_count" 'BEGIN { printf "%.3f", (t - t0) / n / 1e3 }')
  printf '%4d %12s %12s %6sx\n' "$bits" "$gnu_us" "$ours_us" "$(ratio "$gnu_us" "$ours_us")"
  echo "$bits $gnu_us $ours_us" >> "$work/bits.dat"
done
echo "(whole processes on $bits_count numbers each, less a run on an empty input:"
echo " $(seconds "$gnu0")s for GNU factor, $(seconds "$ours0")s for factorizer-cli)"
echo

mkdir -p "$figures"
gnuplot <<PLOT
set terminal pngcairo size 900,560 noenhanced font "DejaVu Sans,11"
set output "$figures/bench-bits.png"
set title "Time per number on one core: $bits_count random numbers of each bit length, start-up taken off"
set xlabel "bits"
set ylabel "microseconds per number"
set logscale y
set key top left
set grid
set xrange [1:63]
plot "$work/bits.dat" using 1:2 with linespoints title "GNU factor", \
     "$work/bits.dat" using 1:3 with linespoints title "factorizer-cli"
set output "$figures/bench-speedup.png"
set title "factorizer-cli on k processors against one core: best of $runs runs in turns"
set xlabel "processors"
set ylabel "speedup"
unset logscale y
set xrange [1:$usable]
set yrange [0:*]
plot "$work/speedup.dat" using 1:2 with linespoints title "semiprimes", \
     "$work/speedup.dat" using 1:3 with linespoints title "primes", \
     "$work/speedup.dat" using 1:4 with linespoints title "random", \
     "$work/speedup.dat" using 1:5 with linespoints title "1 to $small", \
     x with lines dashtype 2 title "k"
PLOT
echo "drawn: $figures/bench-bits.png, $figures/bench-speedup.png"
echo

echo "== Start-up of a one-shot call, one core (hyperfine -N, best mean of $runs rounds in turns)"
gnu="" ours=""
for _ in $(seq "$runs"); do
  taskset -c "$cpu" hyperfine -N --style none --warmup 20 --runs 200 \
    --export-csv "$work/startup.csv" "factor 12" "$cli 12" > /dev/null 2>&1
  # The second column is the mean in seconds; kept in microseconds.
  gnu=$(smaller "$gnu" "$(awk -F, 'NR == 2 { printf "%.0f", $2 * 1e6 }' "$work/startup.csv")")
  ours=$(smaller "$ours" "$(awk -F, 'NR == 3 { printf "%.0f", $2 * 1e6 }' "$work/startup.csv")")
done
echo "factor 12: $gnu us; factorizer-cli 12: $ours us"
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
