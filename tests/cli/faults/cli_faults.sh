#!/bin/bash

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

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

# small_stack_run LIMIT... [-- ARGUMENT...]: the tool under `ulimit LIMIT...`
# (a -u limit as an unprivileged user, as root has none), standard input
# from $work/in.  At ulimit -s 16 about one start in a hundred of any
# program, the system's own /bin/true too, fails in the program loader,
# before the program runs, as the loader's own needs meet where the stack
# happens to lie: a run that ends by a signal is tried again, and
# loader_crashes counts those that then ran.
loader_crashes=0
small_stack_run() {
  limits=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    limits+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  local try
  for try in 1 2 3 4; do
    run_limited "$@" <"$work/in" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -gt 128 ] || break
    [ "$try" -lt 4 ] || break
    loader_crashes=$(( loader_crashes + 1 ))
  done
}

# run_limited ARGUMENT...: the tool under the limits of the last
# small_stack_run.
run_limited() {
  case " ${limits[*]} " in
    *" -u "*)
      # The limits are words and numbers alone.
      unprivileged bash -c "ulimit ${limits[*]} && exec \"\$0\" \"\$@\"" "$cli" "$@"
      ;;
    *)
      (ulimit "${limits[@]}" && exec "$cli" "$@")
      ;;
  esac
}

# Whether the program starts at all under the last limits: its --version
# runs, at one of four tries.  Below what the loader needs it does not,
# and the loader may end it by a signal before the program has run.
starts_under_limits() {
  local try code
  for try in 1 2 3 4; do
    run_limited --version >/dev/null 2>&1
    code=$?
    [ "$code" -eq 0 ] || [ "$code" -eq 2 ] && return 0
  done
  return 1
}

# Runs a command as the user nobody when we are root, else as we are.
unprivileged() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  else
    "$@"
  fi
}

# Whether a process limit can be tried: it binds only a user other than root.
can_run_unprivileged() {
  if [ "$(id -u)" -eq 0 ] && ! command -v setpriv >/dev/null; then
    return 1
  fi
  chmod 755 "$work"
  unprivileged test -x "$cli"
}

# The smallest address-space limit, in KiB and in steps of 64, under which
# the program starts (its --version runs) as ulimit -s 16 leaves it.
loader_need() {
  local space code
  for (( space = 2048; space < 65536; space += 64 )); do
    (ulimit -s 16 -v "$space" && exec "$cli" --version) >/dev/null 2>&1
    code=$?
    [ "$code" -eq 0 ] || [ "$code" -eq 2 ] && break
  done
  echo "$space"
}

# expect_answers_or_no_memory ANSWERS WHAT: the last run wrote exactly the
# answer lines ANSWERS with status 0, or said that memory is short and
# wrote nothing, or did not start (the loader's own message, or a signal
# under limits where the program never starts); never a signal once it
# runs.
not_started=0
expect_answers_or_no_memory() {
  case $status in
    0)
      printf '%s\n' "$1" | cmp -s - "$work/out" || fail "wrong answers under $2"
      [ ! -s "$work/err" ] || fail "a message under $2"
      ;;
    2)
      [ ! -s "$work/out" ] || fail "partial output under $2"
      grep -qx "factorizer-cli: not enough memory" "$work/err" || fail "no clear message under $2"
      ;;
    127)
      grep -q "error while loading shared libraries\|cannot allocate TLS" "$work/err" \
        || fail "status 127 under $2"
      not_started=$(( not_started + 1 ))
      ;;
    *)
      if [ "$status" -gt 128 ] && ! starts_under_limits; then
        not_started=$(( not_started + 1 ))
      else
        fail "exit status $status under $2"
      fi
      ;;
  esac
}

# two_and_all_processors: in $cpus the processors this test may use, in
# $two the first two of them (one, when it has only one).
two_and_all_processors() {
  cpus=$(taskset -pc $$ | sed 's/.*: //')
  two=$(echo "$cpus" | tr ',' '\n' | awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); ++c) print c }' \
    | head -n 2 | paste -sd,)
}

# Waits, a minute at most, until process $1 waits in a read from a pipe,
# its standard input (the kernel function it sleeps in, /proc/PID/wchan).
wait_until_reading() {
  local deadline=$(( SECONDS + 60 )) sleeping_in
  while [ $SECONDS -le $deadline ]; do
    read -r sleeping_in <"/proc/$1/wchan"
    case $sleeping_in in
      *pipe_read*) return ;;
    esac
    sleep 0.001
  done
}

# The bytes that process $1 has read so far.
bytes_read() {
  awk '/^rchar:/ { print $2 }' "/proc/$1/io"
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
  tiny_address_space)
    # Under the smallest limits the tool starts under at all (below them the
    # system's loader gives up, status 127, before the tool runs), it says
    # that it has not enough memory, exits 2 and writes nothing; a little
    # more, and it answers.  Never does it end otherwise, as by
    # std::terminate when even the memory to throw std::bad_alloc is short.
    seq 1 2000 >"$work/in"
    "$cli" <"$work/in" >"$work/lines"
    said=0
    for limit in $(seq 3000 50 10000); do
      for run in argument lines version; do
        case $run in
          argument) expected=1,2,2,3 ;;
          lines) expected=$(cat "$work/lines") ;;
          version) expected=$("$cli" --version) ;;
        esac
        (ulimit -v "$limit" && case $run in
           argument) exec "$cli" 12 ;;
           lines) exec "$cli" <"$work/in" ;;
           version) exec "$cli" --version ;;
         esac) >"$work/out" 2>"$work/err"
        status=$?
        case $status in
          0) expect_output "$expected" ;;
          2) [ ! -s "$work/out" ] || fail "output under ulimit -v $limit ($run)"
             grep -qx "factorizer-cli: not enough memory" "$work/err" \
               || fail "no clear message under ulimit -v $limit ($run)"
             said=$((said + 1)) ;;
          127) ;;  # the loader's, which the tool never gives
          *) fail "exit status $status under ulimit -v $limit ($run)" ;;
        esac
      done
    done
    [ "$said" -gt 0 ] || fail "no limit left the tool too little memory"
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
    two_and_all_processors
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
    # The divisor search's deepest path takes some tens of kilobytes of
    # stack, more than ulimit -s 16 gives the first thread: the tool runs
    # the work on a stack of its own, which needs no thread, so it answers
    # with threads refused too (ulimit -u 1, for a user other than root).
    printf '9184191346462432537\n%.0s' $(seq 1 3000) >"$work/in"
    small_stack_run -s 16 -- 9184191346462432537
    expect_status 0
    expect_output "1,2821171537,3255453001"
    small_stack_run -s 16
    expect_status 0
    printf '1,2821171537,3255453001\n%.0s' $(seq 1 3000) | cmp -s - "$work/out" \
      || fail "wrong answers under ulimit -s 16"
    if can_run_unprivileged; then
      for stack in 16 20 24; do
        small_stack_run -s "$stack" -u 1 -- 12 9223372021822390277
        expect_status 0
        printf '1,2,2,3\n1,2147483647,4294967291\n' | cmp -s - "$work/out" \
          || fail "wrong answers under ulimit -s $stack -u 1"
      done
    fi
    # Threads refused for want of address space: just above what the
    # program loader needs, the tool answers or says that memory is short.
    need=$(loader_need)
    for extra in 0 64 128 256 512 1024 2048; do
      small_stack_run -s 16 -v $(( need + extra )) -- 12 9223372021822390277
      expect_answers_or_no_memory "1,2,2,3
1,2147483647,4294967291" "ulimit -s 16 -v $(( need + extra ))"
    done
    ;;
  stack_limit_sweep)
    # Every combination of a stack limit, an address-space limit from the
    # loader's need upward and threads allowed or refused, on arguments
    # and on lines of input: each run answers, or says that memory is short,
    # or (below the loader's need) does not start; none ends by a signal.
    printf '9223372021822390277\n%.0s' $(seq 1 300) >"$work/in"
    printf '1,2147483647,4294967291\n%.0s' $(seq 1 300) >"$work/lines_expected"
    need=$(loader_need)
    procs=unlimited
    if can_run_unprivileged; then
      procs="unlimited 1"
    fi
    runs=0
    for stack in 16 20 24 32 64 128 252 256 260 1024 8192 unlimited; do
      for space in unlimited "$need" $(( need + 64 )) $(( need + 128 )) $(( need + 192 )) $(( need + 256 )) $(( need + 512 )) \
                   $(( need + 1024 )) $(( need + 2048 )) $(( need + 8192 )); do
        for proc in $procs; do
          limits=(-s "$stack" -v "$space")
          [ "$proc" = unlimited ] || limits+=(-u "$proc")
          small_stack_run "${limits[@]}" -- 12 9223372021822390277
          expect_answers_or_no_memory "1,2,2,3
1,2147483647,4294967291" "ulimit ${limits[*]}, arguments"
          small_stack_run "${limits[@]}"
          expect_answers_or_no_memory "$(cat "$work/lines_expected")" "ulimit ${limits[*]}, lines"
          runs=$(( runs + 2 ))
        done
      done
    done
    echo "$runs runs: $not_started did not start (below the loader's need); $loader_crashes crashes of the loader tried again"
    ;;
  answers_while_a_line_is_half_written)
    # 300 lines of a hard number, then the start of a line: every answer
    # comes out while that line is still incomplete, on two processors and
    # on all.  The half line is sent once the tool has read the 300 lines
    # (the bytes it has read since it first waited for input, in
    # /proc/PID/io), while it is still working out their answers.
    two_and_all_processors
    for pin in "$two" "$cpus"; do
      coproc tool { exec taskset -c "$pin" "$cli" 2>"$work/err"; }
      pid=$tool_PID
      wait_until_reading "$pid"
      before=$(bytes_read "$pid")
      printf '9223372021822390277\n%.0s' $(seq 1 300) >&"${tool[1]}"
      deadline=$(( SECONDS + 60 ))
      until [ "$(bytes_read "$pid")" -ge $(( before + 6000 )) ] || [ $SECONDS -gt $deadline ]; do
        sleep 0.001
      done
      printf 7 >&"${tool[1]}"
      for i in $(seq 1 300); do
        IFS= read -r -t 60 answer <&"${tool[0]}" \
          || fail "$(( i - 1 )) of 300 answers while a line was half written, on CPUs $pin"
        [ "$answer" = "1,2147483647,4294967291" ] || fail "answer '$answer' on CPUs $pin"
      done
      printf '\n' >&"${tool[1]}"
      IFS= read -r -t 60 answer <&"${tool[0]}" || fail "no answer to the completed line"
      [ "$answer" = "1,7" ] || fail "answer '$answer' to 7"
      exec {tool[1]}>&-
      wait "$pid"
      status=$?
      expect_status 0
    done
    ;;
  threads_after_a_slow_start)
    # Lines that come one at a time, each answered before the next, keep
    # the tool on one thread; a burst after them is answered on the
    # threads, which stay (waiting for more input) until the input ends.
    two_and_all_processors
    [ "$two" != "${two%,*}" ] || { echo "ok: one processor only, nothing to share"; exit 0; }
    coproc tool { exec taskset -c "$two" "$cli" 2>"$work/err"; }
    pid=$tool_PID
    for _ in $(seq 1 20); do
      printf '12\n' >&"${tool[1]}"
      IFS= read -r -t 60 answer <&"${tool[0]}" || fail "no answer within 60 s"
      [ "$answer" = "1,2,2,3" ] || fail "answer '$answer' to 12"
    done
    threads=$(ls "/proc/$pid/task" | wc -l)
    [ "$threads" -eq 1 ] || fail "$threads threads while the lines came one at a time"
    seq 9000000000000000000 9000000000000019999 >"$work/burst"
    # A coprocess's descriptors are not passed on to a job of its own.
    exec {to_tool}>&"${tool[1]}"
    cat "$work/burst" >&"$to_tool" &
    timeout 120 head -n 20000 <&"${tool[0]}" >"$work/out" || fail "the burst's answers did not come"
    wait $!
    exec {to_tool}>&-
    threads=$(ls "/proc/$pid/task" | wc -l)
    [ "$threads" -ge 3 ] || fail "$threads threads after the burst: it was answered on one"
    "$cli" <"$work/burst" | cmp -s - "$work/out" || fail "wrong answers to the burst"
    exec {tool[1]}>&-
    wait "$pid"
    status=$?
    expect_status 0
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
