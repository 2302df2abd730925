# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Sourced by the scripts that drive the window under Wine.
#
# wait_for_form1 PID: prints the X id of the window "Form1" once it has
# appeared; fails when 30 seconds pass without it, or when PID (the
# process that starts the program) has ended first.
wait_for_form1() {
  _tries=0
  while [ $_tries -lt 300 ] && kill -0 "$1" 2>/dev/null; do
    _found=$(xdotool search --name '^Form1$' 2>/dev/null | head -n 1) || true
    if [ -n "$_found" ]; then
      echo "$_found"
      return 0
    fi
    sleep 0.1
    _tries=$((_tries + 1))
  done
  return 1
}
