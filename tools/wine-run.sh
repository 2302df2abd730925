#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Runs a Windows program built here under Wine, on an X display of its own.
#
#   tools/wine-run.sh [OPTION]... PROGRAM.exe [ARGUMENT]...
#   tools/wine-run.sh [OPTION]... --session COMMAND [ARGUMENT]...
#
# The first form runs one program and ends with its exit status.  The second
# runs a Linux command (ctest, a test script) with everything set up once for
# all the Windows programs it starts through this script: the Wine prefix,
# one X display with a window manager, one Wine server.
#
# Options:
#   --prefix=DIR  the Wine prefix; made with wineboot on first use, and kept
#                 (default: $WINEPREFIX, else ./wine-prefix)
#   --path=DIRS   folders, separated by ":", where Windows finds the DLLs the
#                 program needs (Qt's bin folder); the MinGW runtime's
#                 folders are always added
#   --qtest-log   the program is a QtTest program: its log, which does not
#                 come through a pipe under Wine, is written to a file
#                 (-o FILE,txt) and then printed
#
# The display: $WINE_RUN_DISPLAY when set (as within --session), else a new
# Xvfb with openbox on the first free display number from
# $WINE_RUN_FIRST_DISPLAY (default 100), ended with the program.
# Wine does not pass on environment variables whose names start with "QT_";
# those that are set here are set inside Wine by `cmd /c` before the program
# starts.  Wine's own messages are silenced (WINEDEBUG=-all) and it does not
# ask for its Mono and Gecko add-ons.
set -eu

prefix=${WINEPREFIX:-$PWD/wine-prefix}
dll_path=""
session=no
qtest_log=no
while [ $# -gt 0 ]; do
  case $1 in
    --prefix=*) prefix=${1#--prefix=} ;;
    --path=*) dll_path=${1#--path=} ;;
    --qtest-log) qtest_log=yes ;;
    --session) session=yes; shift; break ;;
    --) shift; break ;;
    -*) echo "wine-run.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
if [ $# -eq 0 ]; then
  echo "usage: wine-run.sh [--prefix=DIR] [--path=DIRS] PROGRAM.exe [ARGUMENT]..." >&2
  echo "       wine-run.sh [--prefix=DIR] [--path=DIRS] --session COMMAND [ARGUMENT]..." >&2
  exit 2
fi

case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Windows's view of a Linux path: Wine maps drive Z: to /.
windows_path() {
  printf 'Z:%s' "$1" | tr / '\\'
}

# The DLL folders, as a Windows search path for WINEPATH.
mingw_runtime=""
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  found=$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll 2>/dev/null || true)
  case $found in
    /*) mingw_runtime="$mingw_runtime${mingw_runtime:+:}$(cd "$(dirname "$found")" && pwd)" ;;
  esac
done
winepath=""
old_ifs=$IFS
IFS=:
for dir in $dll_path $mingw_runtime; do
  [ -d "$dir" ] || continue
  case $dir in /*) ;; *) dir=$PWD/$dir ;; esac
  winepath="$winepath${winepath:+;}$(windows_path "$dir")"
done
IFS=$old_ifs
export WINEPATH="$winepath"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/wine-run.XXXXXX")
xvfb_pid=""
wm_pid=""
server_started=no
cleanup() {
  if [ "$server_started" = yes ]; then
    wineserver -k 2>/dev/null || true
  fi
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The prefix, made once; several runs at once wait for the first.
make_prefix() {
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/.wine-run-ready" ]; then
      rm -rf "$prefix"
      DISPLAY="" wineboot -i >/dev/null 2>&1
      wineserver -w
      touch "$prefix/.wine-run-ready"
    fi
  ) 9>"$prefix.lock"
}

# A new Xvfb on a free display number, from $WINE_RUN_FIRST_DISPLAY (100)
# up, with openbox, so that windows can be maximized and minimized.
start_display() {
  number=${WINE_RUN_FIRST_DISPLAY:-100}
  last=$((number + 100))
  while [ "$number" -le "$last" ]; do
    if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
      Xvfb ":$number" -noreset -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
      xvfb_pid=$!
      tries=0
      while kill -0 "$xvfb_pid" 2>/dev/null && [ $tries -lt 100 ]; do
        if DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
          break
        fi
        tries=$((tries + 1))
        sleep 0.1
      done
      if kill -0 "$xvfb_pid" 2>/dev/null && DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
        break
      fi
      # Taken by another server that started at the same moment.
      kill "$xvfb_pid" 2>/dev/null || true
      xvfb_pid=""
    fi
    number=$((number + 1))
  done
  if [ -z "$xvfb_pid" ]; then
    echo "wine-run.sh: no X display could be started" >&2
    exit 2
  fi
  WINE_RUN_DISPLAY=":$number"
  export WINE_RUN_DISPLAY
  DISPLAY=$WINE_RUN_DISPLAY openbox >/dev/null 2>&1 &
  wm_pid=$!
  # openbox is ready once it has announced itself on the root window.
  tries=0
  until DISPLAY=$WINE_RUN_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if [ $tries -ge 50 ]; then break; fi
    tries=$((tries + 1))
    sleep 0.1
  done
}

make_prefix
if [ -z "${WINE_RUN_DISPLAY:-}" ]; then
  start_display
fi
export DISPLAY="$WINE_RUN_DISPLAY"

# Wine's own processes (services, devices, the desktop window) start with the
# first program and outlive it; started by a program whose output is a pipe,
# they would hold that pipe open, and whoever reads it would wait for them.
# So they are started first, on /dev/null: a program that asks for the
# desktop window brings them all up.
start_wine_processes() {
  wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
}

if [ "$session" = yes ]; then
  # One Wine server for every program of the session, ended with it.
  wineserver -p
  server_started=yes
  start_wine_processes
  export WINE_RUN_PREFIX="$prefix"
  status=0
  "$@" || status=$?
  exit $status
fi

program=$1
shift
if [ "$qtest_log" = yes ]; then
  log="$scratch/qtest-log.txt"
  set -- "$@" -o "$(windows_path "$log"),txt"
  trap 'cat "$log" 2>/dev/null || true; cleanup' EXIT
fi
if [ "${WINE_RUN_PREFIX:-}" != "$prefix" ]; then
  start_wine_processes
fi

qt_variables=$(env | grep -E '^QT_[A-Za-z0-9_]*=' || true)
if [ -z "$qt_variables" ]; then
  status=0
  wine "$program" "$@" || status=$?
  exit $status
fi

# Through a batch file: its "set" lines give the program the QT_ variables.
# Each argument is quoted; "%" is doubled, and an argument with a double
# quote cannot be passed this way.
batch="$scratch/run.bat"
{
  printf '@echo off\r\n'
  printf '%s\n' "$qt_variables" | while IFS= read -r assignment; do
    printf 'set "%s"\r\n' "$(printf '%s' "$assignment" | sed 's/%/%%/g')"
  done
  line="\"$(windows_path "$(cd "$(dirname "$program")" && pwd)/$(basename "$program")")\""
  for argument in "$@"; do
    case $argument in
      *'"'*) echo "wine-run.sh: an argument with a double quote cannot go through cmd: $argument" >&2
             exit 2 ;;
    esac
    line="$line \"$(printf '%s' "$argument" | sed 's/%/%%/g')\""
  done
  printf '%s\r\n' "$line"
  printf 'exit /b %%ERRORLEVEL%%\r\n'
} >"$batch"
status=0
wine cmd /c "$(windows_path "$batch")" || status=$?
exit $status
