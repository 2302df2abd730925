#!/bin/sh

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# with_accessibility_bus.sh COMMAND...: runs COMMAND on an X display and an
# accessibility bus of its own (Xvfb, a D-Bus session, the AT-SPI bus
# launched at once), as a screen reader's user has them.  Exits 77, which
# CTest counts as skipped, when the display or the bus cannot start.
set -u

skip() {
  echo "SKIP: $*" >&2
  exit 77
}

for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

if [ "${WITH_BUS_INSIDE:-}" != 1 ]; then
  work=$(mktemp -d) || skip "no temporary folder"
  trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
  # Xvfb writes the number of a free display to the descriptor given.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  tries=0
  while [ ! -s "$work/display" ] && [ $tries -lt 100 ] && kill -0 "$xvfb" 2>/dev/null; do
    sleep 0.1
    tries=$((tries + 1))
  done
  [ -s "$work/display" ] || skip "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  XDG_RUNTIME_DIR="$work"
  export XDG_RUNTIME_DIR
  WITH_BUS_INSIDE=1 dbus-run-session -- "$0" "$@" 2>"$work/session.log"
  status=$?
  # The session bus's own complaints (no rights to raise its file limit) are
  # noise; everything else of the session is shown.
  grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
    -e 'SpiRegistry daemon is running' "$work/session.log" >&2
  exit $status
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null' EXIT
# The accessibility bus is up when the launcher answers with its address.
tries=0
until address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
                  org.a11y.Bus.GetAddress 2>/dev/null) && [ -n "$address" ]; do
  tries=$((tries + 1))
  [ $tries -lt 100 ] || skip "the accessibility bus did not start"
  sleep 0.1
done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
