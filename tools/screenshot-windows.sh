#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Pictures of the Windows program's window under Wine, at 96 and at 120
# pixels per inch: at start, and after 360 has been typed and the button
# pressed.  For review: the captions, Label4's band, the layout.
#
#   tools/screenshot-windows.sh PROGRAM_DIR OUTPUT_DIR
#
# PROGRAM_DIR holds factorizer.exe with its DLLs and plugins (an install
# tree, as in the zip).  Runs inside `tools/wine-run.sh --session` (a Wine
# prefix and an X display with a window manager); the prefix's resolution
# is set for each picture and taken back at the end.
#
# The resolution is what Wine's Graphics settings call screen resolution:
# the DWORD LogPixels under HKEY_CURRENT_USER\Control Panel\Desktop, which
# this Wine (8) reads before the machine-wide value under
# HKEY_CURRENT_CONFIG\Software\Fonts; a program started afterwards sees it.
set -eu
. "$(dirname "$0")/form1-window.sh"
program_dir=$(realpath "$1")
output=$2
mkdir -p "$output"
unset WINEPATH

desktop='HKCU\Control Panel\Desktop'
window_pid=""
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null || true
  wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shoot NAME: the window with its frame, as the window manager draws it.
shoot() {
  import -frame -window "$window" "$output/$1"
  echo "wrote $output/$1 ($(identify -format '%w x %h' "$output/$1"))"
}

for dpi in 96 120; do
  wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine reg query "$desktop" /v LogPixels | grep -qi "0x$(printf '%x' "$dpi")" ||
    { echo "LogPixels was not set to $dpi" >&2; exit 1; }

  (cd "$program_dir" && exec wine ./factorizer.exe) >/dev/null 2>&1 &
  window_pid=$!
  if ! window=$(wait_for_form1 "$window_pid"); then
    echo "factorizer.exe opened no window at $dpi dpi" >&2
    exit 1
  fi
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 1
  shoot "wine-form1-start-${dpi}dpi.png"

  # As a user would: 360 over the selected "1", then Tab, Tab to the button
  # and Enter.
  xdotool type --delay 50 360
  xdotool key --delay 100 Tab Tab Return
  sleep 1
  shoot "wine-form1-360-${dpi}dpi.png"

  xdotool key alt+F4
  tries=0
  while kill -0 "$window_pid" 2>/dev/null; do
    if [ $tries -ge 100 ]; then
      echo "factorizer.exe is still running 10 s after Alt+F4 (a message box?)" >&2
      exit 1
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  wait "$window_pid" || { echo "factorizer.exe failed at $dpi dpi" >&2; exit 1; }
  window_pid=""
done
