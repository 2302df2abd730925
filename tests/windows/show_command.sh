#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# The window's state after a start with a show command, under Wine on the
# X display of a wine-run.sh session:
#
#   show_command.sh CASE FACTORIZER_EXE LAUNCHER_EXE WINE_RUN [OPTION]...
#
# WINE_RUN and its options (tools/wine-run.sh --prefix=... --path=...) run
# the Windows programs.  Cases:
#   max        cmd's `start /max`: the window opens maximized
#   min        show command 7, by start_with_show_command.exe: the window
#              starts minimized, and restoring it shows it in its normal state
#   start_min  cmd's `start /min`, which under Wine passes 2 rather than 7:
#              the window opens, not maximized
# In every case the window is closed with Alt+F4 and the program must end
# with exit code 0.
set -u
. "$(dirname "$0")/../../tools/form1-window.sh"

case_name=$1
program=$2
launcher=$3
shift 3

if [ -z "${WINE_RUN_DISPLAY:-}" ]; then
  exec "$@" --session sh "$0" "$case_name" "$program" "$launcher" "$@"
fi

windows_path() {
  printf 'Z:%s' "$1" | tr / '\\'
}

# On a failure the program, whatever state its window is in, is ended too.
window=""
fail() {
  echo "FAIL: $*" >&2
  if [ -n "$window" ]; then
    pid=$(xdotool getwindowpid "$window" 2>/dev/null || true)
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  fi
  exit 1
}

case $case_name in
  max) "$@" cmd /c start /wait /max "$(windows_path "$program")" & ;;
  min) "$@" "$launcher" 7 "$(windows_path "$program")" & ;;
  start_min) "$@" cmd /c start /wait /min "$(windows_path "$program")" & ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
started=$!

window=$(wait_for_form1 "$started") || fail "no window Form1"
# Let the window manager settle the first state.
sleep 1

net_state() { xprop -id "$window" _NET_WM_STATE 2>/dev/null; }
wm_state() { xprop -id "$window" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'; }
maximized() { net_state | grep -q _NET_WM_STATE_MAXIMIZED_VERT && net_state | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }

echo "at start: $(wm_state), $(net_state)"
case $case_name in
  max)
    maximized || fail "not maximized"
    [ "$(wm_state)" = Normal ] || fail "not shown"
    ;;
  min)
    [ "$(wm_state)" = Iconic ] || fail "not minimized"
    xdotool windowactivate "$window" >/dev/null 2>&1
    sleep 1
    echo "restored: $(wm_state), $(net_state)"
    [ "$(wm_state)" = Normal ] || fail "not shown after restoring"
    ! maximized || fail "maximized after restoring"
    ;;
  start_min)
    ! maximized || fail "maximized"
    ;;
esac

xdotool windowactivate "$window" >/dev/null 2>&1
sleep 0.5
xdotool key --clearmodifiers alt+F4
status=0
wait "$started" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status after Alt+F4"
echo "ok: $case_name"
