#!/bin/bash
# The batch tool under faults, one case per run:
#   cli_faults.sh PATH_TO_FACTORIZER_CLI CASE
# Each case runs the tool in a situation a script can put it in (closed or
# full standard output, a reader that goes away, huge lines, NUL bytes) and
# checks its output, its standard error and its exit status.
set -u

cli=$1
case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

long_message="длинное число"
wrong_message="неправильное число"

fail() {
  echo "FAIL: $*" >&2
  echo "--- standard output:" >&2
  cat "$work/out" >&2 2>/dev/null
  echo "--- standard error:" >&2
  cat "$work/err" >&2 2>/dev/null
  exit 1
}

# expect_status STATUS: the exit status of the last run.
expect_status() {
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

# expect_write_error: status 2 and a one-line reason on stderr.
expect_write_error() {
  [ "$status" -ne 0 ] || fail "exit status 0 after output was lost"
  expect_status 2
  grep -q "^factorizer-cli: write error: ." "$work/err" || fail "no write error on standard error"
}

# expect_quiet_end: ended as the system's tools end when their reader has
# gone, by SIGPIPE (a shell reports 128 + 13) or with that status, and
# without a word.
expect_quiet_end() {
  expect_status 141
  [ ! -s "$work/err" ] || fail "a message after the reader went away"
}

# expect_output TEXT: standard output is exactly TEXT plus a line break.
expect_output() {
  printf '%s\n' "$1" | cmp -s - "$work/out" || fail "output is not '$1'"
}

# A line of $1 bytes, each the character $2, on standard output.
long_line() {
  head -c "$1" /dev/zero | tr '\0' "$2"
}

case $case_name in
  closed_stdout_argument)
    "$cli" 12 >&- 2>"$work/err"
    status=$?
    expect_write_error
    ;;
  closed_stdout_lines)
    seq 1 1000 | "$cli" >&- 2>"$work/err"
    status=$?
    expect_write_error
    ;;
  full_disk_argument)
    "$cli" 12 >/dev/full 2>"$work/err"
    status=$?
    expect_write_error
    ;;
  full_disk_help)
    "$cli" --help >/dev/full 2>"$work/err"
    status=$?
    expect_write_error
    ;;
  full_disk_lines)
    # Many more lines than one output buffer holds.
    seq 1 200000 | "$cli" >/dev/full 2>"$work/err"
    status=$?
    expect_write_error
    ;;
  reader_gone)
    # The reader of the pipe stops after one line of endless input: the
    # tool ends at once and quietly, on however many threads it answers.
    # (timeout only keeps a tool that never ends from hanging the tests.)
    yes 4611686018427387904 | timeout 120 "$cli" 2>"$work/err" | head -n 1 >"$work/out"
    status=${PIPESTATUS[1]}
    expect_quiet_end
    expect_output "1,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2"
    ;;
  reader_gone_pipe_signal_ignored)
    # Started with SIGPIPE ignored, the tool sees the broken pipe as a
    # failed write, and still ends quietly.
    trap '' PIPE
    yes 12 2>/dev/null | timeout 120 "$cli" 2>"$work/err" | head -n 1 >"$work/out"
    status=${PIPESTATUS[1]}
    trap - PIPE
    expect_quiet_end
    expect_output "1,2,2,3"
    ;;
  reader_gone_help)
    # The reader has closed its end before the help is written.
    trap '' PIPE
    { until [ -e "$work/closed" ]; do sleep 0.01; done; "$cli" --help 2>"$work/err"; } \
      | { exec <&-; touch "$work/closed"; }
    status=${PIPESTATUS[0]}
    trap - PIPE
    expect_quiet_end
    ;;
  small_address_space)
    # Under a small address-space limit some or all of the worker threads
    # cannot get a stack; every line is still answered, and quietly.
    seq 1 3000 >"$work/in"
    "$cli" <"$work/in" >"$work/expected" || fail "no answers without a limit"
    for limit in 8000 16000 30000 60000; do
      (ulimit -v "$limit" && exec "$cli") <"$work/in" >"$work/out" 2>"$work/err"
      status=$?
      expect_status 0
      cmp -s "$work/expected" "$work/out" || fail "answers differ under ulimit -v $limit"
      [ ! -s "$work/err" ] || fail "a message under ulimit -v $limit"
    done
    ;;
  address_space_sweep)
    # The threads' stacks and blocks come out of the address space; under
    # every limit around each multiple of 8 MiB (once the threads' default
    # stack size) the tool answers every line, with the threads it could
    # get, or, where not even one thread can run, says so and writes
    # nothing.  Messages make the threads ask for memory of their own; the
    # large numbers, slower to answer, make small blocks for many threads.
    awk 'BEGIN { for (i = 1; i <= 20000; ++i)
                   print (i % 97 == 0 ? "число" : i % 89 == 0 ? "" : i % 50 == 0 ? 9000000000000000000 + i : i) }' \
      >"$work/in"
    "$cli" <"$work/in" >"$work/expected"
    [ $? -eq 1 ] || fail "no answers without a limit"
    # One, two and all of the processors this test may use.
    cpus=$(taskset -pc $$ | sed 's/.*: //')
    two=$(echo "$cpus" | tr ',' '\n' | awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); ++c) print c }' \
      | head -n 2 | paste -sd,)
    answered=0
    for pin in "${two%%,*}" "$two" "$cpus"; do
      for step in 1 2 3 4 5 6 7 8; do
        for offset in -1000 -750 -500 -250 0 250 500 750 1000; do
          limit=$(( step * 8192 + offset ))
          [ "$limit" -ge 8000 ] || continue
          (ulimit -v "$limit" && exec taskset -c "$pin" "$cli") <"$work/in" >"$work/out" 2>"$work/err"
          status=$?
          if [ "$status" -eq 2 ]; then
            [ ! -s "$work/out" ] || fail "partial output under ulimit -v $limit on CPUs $pin"
            grep -q "^factorizer-cli: not enough memory$" "$work/err" \
              || fail "no clear message under ulimit -v $limit on CPUs $pin"
          else
            expect_status 1
            cmp -s "$work/expected" "$work/out" \
              || fail "answers differ under ulimit -v $limit on CPUs $pin"
            [ ! -s "$work/err" ] || fail "a message under ulimit -v $limit on CPUs $pin"
            answered=$(( answered + 1 ))
          fi
        done
      done
    done
    # Above the smallest limits there is room for one thread at least.
    [ "$answered" -gt 150 ] || fail "only $answered runs answered"
    ;;
  small_stack)
    # The elliptic curves take a few tens of kilobytes of stack, more than
    # ulimit -s 16 gives the first thread.
    # At so small a limit about one start in a hundred of any program, the
    # system's own /bin/true too, fails before the program runs, as the
    # program loader's own needs meet where the stack happens to lie: a
    # crash is tried again, a few times.
    small_stack_run() {
      for _ in 1 2 3 4; do
        (ulimit -s 16 && exec "$cli" "$@") <"$work/in" >"$work/out" 2>"$work/err"
        status=$?
        [ "$status" -eq 139 ] || return
      done
    }
    printf '9184191346462432537\n%.0s' $(seq 1 3000) >"$work/in"
    small_stack_run 9184191346462432537
    expect_status 0
    expect_output "1,2821171537,3255453001"
    small_stack_run
    expect_status 0
    printf '1,2821171537,3255453001\n%.0s' $(seq 1 3000) | cmp -s - "$work/out" \
      || fail "wrong answers under ulimit -s 16"
    ;;
  answers_each_line_at_once)
    # A line typed or trickling through a pipe is answered before the next
    # one comes, in order; the timeout only keeps a broken tool from
    # hanging the tests.
    coproc tool { "$cli" 2>"$work/err"; }
    # First a burst of lines, answered on several threads, then one line at
    # a time, both ways.
    seq 1 3000 >"$work/burst"
    cat "$work/burst" >&"${tool[1]}"
    for _ in $(seq 1 3000); do
      IFS= read -r -t 60 answer <&"${tool[0]}" || fail "the burst's answers did not come within 60 s"
      printf '%s\n' "$answer"
    done >"$work/out"
    "$cli" <"$work/burst" | cmp -s - "$work/out" || fail "wrong answers to the burst"
    for n in 12 9184191346462432537 360 -5 1; do
      printf '%s\n' "$n" >&"${tool[1]}"
      IFS= read -r -t 60 answer <&"${tool[0]}" || fail "no answer to $n within 60 s"
      expected=$("$cli" -- "$n")
      [ "$answer" = "$expected" ] || fail "answer '$answer' to $n, expected '$expected'"
    done
    exec {tool[1]}>&-
    wait "$tool_PID"
    status=$?
    expect_status 1
    ;;
  unreadable_stdin)
    # A directory opens but cannot be read.
    "$cli" </ >"$work/out" 2>"$work/err"
    status=$?
    expect_status 2
    grep -q "^factorizer-cli: read error: ." "$work/err" || fail "no read error on standard error"
    ;;
  million_character_line)
    # The huge line is answered, and the line after it is read as usual.
    { long_line 1000000 7; printf '\n12\n'; } | "$cli" >"$work/out" 2>"$work/err"
    status=$?
    expect_status 1
    printf '%s\n1,2,2,3\n' "$long_message" | cmp -s - "$work/out" || fail "wrong answers"
    ;;
  million_blank_line)
    # Blanks count towards the length even though the number reads as 12.
    { long_line 1000000 ' '; printf '12'; } | "$cli" >"$work/out" 2>"$work/err"
    status=$?
    expect_status 1
    expect_output "$long_message"
    ;;
  cyrillic_long_line)
    # Two bytes of UTF-8 per letter; the kept part may end inside a letter.
    { for _ in $(seq 1 5000); do printf 'дддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддддд'; done; printf '\n'; } \
      | "$cli" >"$work/out" 2>"$work/err"
    status=$?
    expect_status 1
    expect_output "$long_message"
    ;;
  huge_line_bounded_memory)
    # 200 MB in one line under a 64 MB address-space limit: only works if
    # the tool keeps no more of a line than it needs.
    long_line 200000000 9 | (ulimit -v 65536 && "$cli") >"$work/out" 2>"$work/err"
    status=$?
    expect_status 1
    expect_output "$long_message"
    ;;
  nul_after_digits)
    # NUL is an ordinary character: the scan stops at it.
    printf '12\0\n' | "$cli" >"$work/out" 2>"$work/err"
    status=$?
    expect_status 0
    expect_output "1,2,2,3"
    ;;
  nul_before_digits)
    printf '\00012\n' | "$cli" >"$work/out" 2>"$work/err"
    status=$?
    expect_status 1
    expect_output "$wrong_message"
    ;;
  nul_counts_towards_length)
    # Nineteen bytes with NULs are factored; twenty are too long.
    printf '7\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\n7\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\n' \
      | "$cli" >"$work/out" 2>"$work/err"
    status=$?
    expect_status 1
    printf '1,7\n%s\n' "$long_message" | cmp -s - "$work/out" || fail "wrong answers"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "ok: $case_name"
