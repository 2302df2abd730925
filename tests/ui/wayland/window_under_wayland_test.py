# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
"""The window as a Wayland client, at output scales of 1 and 2, each in a
compositor of its own, side by side: its title, app id and size, typing,
the button by Enter, Space and a click, the result, the messages, the left
box set back to "1", the selection rules of Tab and of a click, and closing
with exit status 0; at scale 2 the window as at scale 1, twice as sharp.
A third compositor leaves the frame to the window, which Qt then draws.

Usage: window_under_wayland_test.py PROGRAM [SCREENSHOT_FOLDER]
The boxes are read through the clipboard (Ctrl+C, wl-paste); the message
line and the layout from screenshots.  Exits 77 when a tool is missing."""

import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sway_session as wl  # noqa: E402

failures = []
measured = {}  # scale: the title band's and the messages' logical sizes


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)


# Where the controls stand in the client area, in logical pixels, when the
# layout is fitted to 96 pixels per inch, which a scale of 1 and one of 2
# both give (at 2 with a device pixel ratio of 2, as at 192 dpi under X11).
BUTTON1_CENTRE = (39 + 53 // 2, 163 + 20 // 2)
EDIT1_CENTRE = (39 + 111, 98 + 10)
LABEL4_TOP_LEFT = (39, 13)
LABEL3_ROW = (39, 202, 400, 18)  # x, y, width, height of the message line
SKY_BLUE = (166, 202, 240)


def is_text(rgb):
    return max(rgb) < 100  # the labels' dark text on the window's grey


def message_width(session, window):
    """The width of the message line's text in logical pixels, 0 when empty."""
    shot = session.screenshot()
    s = session.scale
    ox, oy = session.client_origin(window)
    x, y, w, h = LABEL3_ROW
    found = shot.bounds(((ox + x) * s, (oy + y) * s, (ox + x + w) * s, (oy + y + h) * s), is_text)
    return 0 if found is None else (found[2] - found[0]) / s


def ends_with_zero(session, process, check, after):
    """The window goes, and within a second the program ends with status 0."""
    wl.wait_until("the window to close", lambda: session.window_of(process) is None, 5)
    status = wl.end_within(process, 1.0)
    check(status == 0, "after %s the program %s" %
          (after, "still runs" if status is None else "ended with status %d" % status))


def stop(session, process):
    """Ends a program still running after a failure, with what it said, and
    the compositor."""
    if process is not None:
        wl.end_within(process, 0)
        print(wl.Session.program_output(process))
    session.stop()


def window_at(program, scale, shots):
    session = wl.Session(program, scale=scale)
    process = None

    def check(condition, message):
        globals()["check"](condition, "scale %d: %s" % (scale, message))

    try:
        process = session.start_program()
        window = session.wait_for_window(process)

        # What the compositor shows: the title, the app id of the desktop
        # file (which names the icon), a native client of the stored size.
        check(window["name"] == wl.TITLE, "the title is %r" % window["name"])
        check(window["app_id"] == wl.APP_ID, "the app id is %r" % window["app_id"])
        check(window["shell"] == "xdg_shell", "the window is a %s client" % window["shell"])
        size = (window["window_rect"]["width"], window["window_rect"]["height"])
        check(size == (696, 480), "the window is %dx%d, not 696x480" % size)

        ox, oy = session.client_origin(window)
        s = scale
        client = ((ox) * s, (oy) * s, (ox + 696) * s, (oy + 480) * s)

        def drawn():
            # The first frames may come before the window has drawn itself.
            shot = session.screenshot()
            band = shot.bounds(client, lambda rgb: rgb == SKY_BLUE)
            return (shot, band) if band else None

        shot, band = wl.wait_until("the window's sky-blue title band", drawn, 10, 0.1)
        if band:
            top_left = ((band[0] - client[0]) / s, (band[1] - client[1]) / s)
            check(top_left == LABEL4_TOP_LEFT,
                  "the title band starts at %s, not %s as at 96 dpi" % (top_left, LABEL4_TOP_LEFT))
            measured[scale, "title band"] = ((band[2] - band[0]) / s, (band[3] - band[1]) / s)
        if shots:
            shot.save_png(os.path.join(shots, "wayland-form1-start-scale%d.png" % scale), client)

        # At start the left box has the focus with its "1" selected.
        session.wait_for_typing()
        check(message_width(session, window) == 0, "a message at start")

        # Typing replaces the selection; Tab selects the right box's whole
        # text; Enter on the button presses it.
        session.keys("360", "-k", "Tab")
        check(session.copy_focused_box() == "1", "Tab did not select the right box's 1")
        session.keys("-k", "Tab", "-k", "Return")
        session.keys("-M", "shift", "-k", "Tab", "-m", "shift")
        check(session.copy_focused_box() == "1,2,2,2,3,3,5", "360 by Enter on the button")
        if shots:
            shot = session.screenshot()
            shot.save_png(os.path.join(shots, "wayland-form1-360-scale%d.png" % scale), client)

        # Enter in a box presses nothing.
        session.keys("-M", "shift", "-k", "Tab", "-m", "shift", "12", "-k", "Return", "-k", "Tab")
        check(session.copy_focused_box() == "1,2,2,2,3,3,5", "Enter in the left box pressed the button")

        # A bad text by Space on the button: the message, the left box set
        # back to 1, the right box left as it was.
        session.keys("-M", "shift", "-k", "Tab", "-m", "shift", "abc", "-k", "Tab", "-k", "Tab", "-k", "space")
        bad_width = wl.wait_until("the message", lambda: message_width(session, window), 5)
        session.keys("-k", "Tab")
        check(session.copy_focused_box() == "1", "the left box is not set back to 1 after a bad text")
        session.keys("-k", "Tab")
        check(session.copy_focused_box() == "1,2,2,2,3,3,5", "a message changed the right box")

        # A text of 20 characters: the shorter message "длинное число".
        session.keys("-M", "shift", "-k", "Tab", "-m", "shift", "12345678901234567890", "-k", "Tab",
                     "-k", "Tab", "-k", "space")
        long_width = wl.wait_until("the other message",
                                   lambda: (lambda w: w if w and w != bad_width else 0)(message_width(session, window)), 5)
        check(0 < long_width < bad_width,
              "the messages measure %.1f (too long) and %.1f (bad) logical pixels" % (long_width, bad_width))
        measured[scale, "messages"] = (long_width, bad_width)

        # A click on the button: the result, the message gone, the focus on
        # the button, from which Shift+Tab selects the right box.
        session.keys("-k", "Tab", "12")
        session.click(ox + BUTTON1_CENTRE[0], oy + BUTTON1_CENTRE[1])
        wl.wait_until("the message to go", lambda: message_width(session, window) == 0, 5)
        session.keys("-M", "shift", "-k", "Tab", "-m", "shift")
        check(session.copy_focused_box() == "1,2,2,3", "12 by a click on the button")

        # A click into a box places the caret and selects nothing.
        session.click(ox + EDIT1_CENTRE[0], oy + EDIT1_CENTRE[1])
        time.sleep(0.2)
        check(session.copy_focused_box() == "\u2400 nothing copied", "a click into the left box selected its text")

        # The compositor's close request ends the program with status 0.
        session.close_window(process)
        ends_with_zero(session, process, check, "the close")
        process = None
    except wl.Failure as error:
        check(False, str(error))
    finally:
        stop(session, process)


def window_framed_by_itself(program, shots):
    """Where the compositor leaves the frame to the window (sway's "border
    csd"), Qt draws it: the outer size, frame and title bar included, is
    then the stored 696 x 480, the title bar shows the icon MAINICON, and
    its close button ends the program with status 0."""
    session = wl.Session(program, scale=1, client_decorations=True)
    process = None

    def check(condition, message):
        globals()["check"](condition, "own frame: %s" % message)

    try:
        process = session.start_program()
        window = session.wait_for_window(process)
        check(window["border"] == "csd", "sway draws the frame (%s)" % window["border"])
        close_button = session.close_button(window)  # the frame is drawn
        window = session.window_of(process)
        size = (window["window_rect"]["width"], window["window_rect"]["height"])
        check(size == (696, 480), "the window with its frame is %dx%d, not 696x480" % size)
        rect = window["rect"]
        shot = session.screenshot()
        if shots:
            shot.save_png(os.path.join(shots, "wayland-form1-start-own-frame.png"),
                          (rect["x"], rect["y"], rect["x"] + rect["width"], rect["y"] + rect["height"]))
        # The icon's dark blue field, at the left end of the title bar.
        icon = shot.bounds((rect["x"], rect["y"], rect["x"] + 40, rect["y"] + 30),
                           lambda rgb: rgb[2] > 100 and rgb[0] < 60 and rgb[1] < 60)
        check(icon is not None and icon[2] - icon[0] >= 12, "no icon in the title bar: %s" % (icon,))
        session.click(*close_button)
        ends_with_zero(session, process, check, "a click on the close button")
        process = None
    except wl.Failure as error:
        check(False, str(error))
    finally:
        stop(session, process)


def main():
    program = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    try:
        wl.require_tools()
    except wl.Skip as reason:
        print("SKIP: %s" % reason)
        return wl.SKIP
    runs = [threading.Thread(target=window_at, args=(program, scale, shots)) for scale in (1, 2)]
    runs.append(threading.Thread(target=window_framed_by_itself, args=(program, shots)))
    for run in runs:
        run.start()
    for run in runs:
        run.join()
    # Laid out alike at both scales: the same logical sizes, within the
    # pixel that rounding the text's outline at twice the size may add.
    for what in ("title band", "messages"):
        if (1, what) in measured and (2, what) in measured:
            one, two = measured[1, what], measured[2, what]
            check(all(abs(a - b) <= 1 for a, b in zip(one, two)),
                  "the %s measure %s at scale 1 and %s at scale 2" % (what, one, two))
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
