# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
"""The program ends with its window under Wayland, every time.

Each round starts the program, types 360, Tab Tab Space, copies the right
box (Shift+Tab, Ctrl+C) and reads it through the clipboard, does the same
for a bad text, and closes the window by the compositor's close request.
The round fails when the process outlives its window by more than a second
(its threads' stacks are then shown) or ends with a status other than 0.
Qt 6.4's Wayland client could wait for ever at that point; see
app/platform_threads.h.

Half of the compositors draw the window's frame themselves and send the
close request; sway's title bar has no close button, and its key binding
sends the same request.  The other half leave the frame to the window
(sway's "border csd"), and there the round closes the window by a click on
the close button of Qt's own title bar.  Rounds run in several compositors
at once, at scale 1, where the wait showed most.

Usage: window_ends_under_wayland_test.py PROGRAM [COMPOSITORS [ROUNDS_EACH]]
Exits 77 when a tool is missing."""

import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sway_session as wl  # noqa: E402

failures = []
rounds_done = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def one_round(session, name, by_button):
    process = session.start_program()
    try:
        window = session.wait_for_window(process)
        session.wait_for_typing()
        for text, right_box in (("360", "1,2,2,2,3,3,5"), ("abc", "1,2,2,2,3,3,5")):
            # From the left box: the text, Tab Tab to the button, Space; then
            # Shift+Tab selects the right box, which is copied and read.
            session.keys(text, "-k", "Tab", "-k", "Tab", "-k", "space", "-M", "shift", "-k", "Tab", "-m", "shift")
            copied = session.copy_focused_box()
            if copied != right_box:
                fail("%s: the right box holds %r after %s, not %r" % (name, copied, text, right_box))
            session.keys("-M", "shift", "-k", "Tab", "-m", "shift")  # back to the left box
        if by_button:
            session.click(*session.close_button(window))
        else:
            session.close_window(process)
        wl.wait_until("the window to close", lambda: session.window_of(process) is None, 5)
        closed = time.monotonic()
        status = wl.end_within(process, 1.0)
        if status is None:
            fail("%s: the process still ran a second after its window closed" % name)
        elif status != 0:
            fail("%s: the process ended with status %d:\n%s" % (name, status, session.program_output(process)))
        else:
            rounds_done.append(time.monotonic() - closed)
        process = None
    finally:
        if process is not None:
            wl.end_within(process, 0)


def compositor(program, number, rounds):
    session = None
    by_button = number % 2 == 0
    try:
        session = wl.Session(program, scale=1, client_decorations=by_button)
        for round_number in range(rounds):
            one_round(session, "compositor %d (%s), round %d" %
                      (number, "close button" if by_button else "close request", round_number + 1), by_button)
    except wl.Failure as error:
        fail("compositor %d: %s" % (number, error))
    finally:
        if session is not None:
            session.stop()


def main():
    program = sys.argv[1]
    compositors = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 6
    try:
        wl.require_tools()
    except wl.Skip as reason:
        print("SKIP: %s" % reason)
        return wl.SKIP
    runs = [threading.Thread(target=compositor, args=(program, n + 1, rounds)) for n in range(compositors)]
    for run in runs:
        run.start()
    for run in runs:
        run.join()
    if rounds_done:
        print("%d of %d rounds ended within a second of the close; the slowest after %.3f s"
              % (len(rounds_done), compositors * rounds, max(rounds_done)))
    if len(rounds_done) != compositors * rounds and not failures:
        fail("only %d of %d rounds ran" % (len(rounds_done), compositors * rounds))
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
