#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Runs every fuzz target of a fuzz build at once, each for the given number
# of seconds, and prints each one's executions and speed.
#   fuzz/run.sh BUILD_DIR SECONDS
# New inputs go to BUILD_DIR/corpus/<target> (the committed seeds in
# fuzz/corpus/<target> are only read); an input that fails a check is saved
# in BUILD_DIR/artifacts/ and its log is shown.
set -eu

build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)

# target, the longest input worth trying, dictionary
targets="text_to_int64:256:number.dict factor_command:40:number.dict mnogitel:16:"

mkdir -p "$build/artifacts" "$build/logs"
pids=""
for entry in $targets; do
  name=${entry%%:*}
  rest=${entry#*:}
  max_len=${rest%%:*}
  dict=${rest#*:}
  mkdir -p "$build/corpus/$name"
  set -- "$build/${name}_fuzzer" -max_total_time="$seconds" -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$build/corpus/$name" "$here/corpus/$name"
  if [ -n "$dict" ]; then
    set -- "$@" -dict="$here/$dict"
  fi
  "$@" >"$build/logs/$name.log" 2>&1 &
  pids="$pids $name:$!"
done

status=0
for entry in $pids; do
  name=${entry%%:*}
  if wait "${entry#*:}"; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/logs/$name.log")
    corpus=$(ls "$build/corpus/$name" | wc -l)
    echo "fuzz $name: $execs executions in ${seconds} s, $speed per second, $corpus inputs found"
  else
    echo "fuzz $name: FAILED, log $build/logs/$name.log:"
    tail -n 40 "$build/logs/$name.log"
    status=1
  fi
done
exit $status
