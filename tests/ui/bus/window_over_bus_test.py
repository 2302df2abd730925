# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

"""The window as a screen reader reaches it: through the real accessibility
bus, with every call bounded in time, since a hang of the program is what
this test exists to catch.

Usage: window_over_bus_test.py PROGRAM (inside with_accessibility_bus.sh)."""

import os
import subprocess
import sys
import time

import pyatspi

# Each call of the bus waits this long at most (milliseconds).
CALL_TIMEOUT_MS = 3000

BOUNDARIES = {
    "char": pyatspi.TEXT_BOUNDARY_CHAR,
    "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
    "word end": pyatspi.TEXT_BOUNDARY_WORD_END,
    "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
    "line end": pyatspi.TEXT_BOUNDARY_LINE_END,
}

# The texts that the boxes are asked about: empty, one character, a number,
# a result, and 19 characters of words, blanks, signs and Cyrillic letters.
TEXTS = ["", "1", "360", "1,2,2,2,3,3,5", " -$1F, 12 345 числа"]
assert len(TEXTS[-1]) == 19

# The seven controls in the order of the form description: role and name.
CONTROLS = [
    ("label", "введите число"),
    ("label", "делители числа."),
    ("label", ""),
    ("label", "Разложение числа на множители"),
    ("text", "введите число"),
    ("text", "делители числа."),
    ("push button", "Button1"),
]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def call(what, function, *args):
    """The answer of one call of the bus; a call that times out or fails
    ends the test, since the program no longer answers."""
    try:
        return function(*args)
    except Exception as error:  # GLib's errors carry the timeout
        print("FAIL: %s: no answer (%s)" % (what, error), flush=True)
        sys.exit(1)


def find_application(name, program):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if program.poll() is not None:
            print("FAIL: the program ended with status %d" % program.returncode)
            sys.exit(1)
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.name == name and len(application) > 0:
                return application
        time.sleep(0.1)
    print("FAIL: the program did not show up on the accessibility bus")
    sys.exit(1)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def check_tree(application):
    """The seven controls, named and with their roles, side by side in the
    order of the form description."""
    nodes = list(descendants(application))
    found = [(n.getRoleName(), n.name) for n in nodes]
    for start in range(len(found)):
        if found[start:start + len(CONTROLS)] == CONTROLS:
            return nodes[start:start + len(CONTROLS)]
    fail("the controls are not as stored: %s" % found)
    sys.exit(1)


def check_pieces(box_name, text_iface, text):
    n = len(text)
    for unit_name, unit in BOUNDARIES.items():
        for offset in range(-1, n + 2):
            where = "%s holding %r, %s at %d" % (box_name, text, unit_name, offset)
            answers = {}
            for kind, function in (("at", text_iface.getTextAtOffset),
                                   ("before", text_iface.getTextBeforeOffset),
                                   ("after", text_iface.getTextAfterOffset)):
                piece, start, end = call("%s: text %s" % (where, kind), function, offset, unit)
                answers[kind] = (start, end)
                if not 0 <= start <= end <= n or piece != text[start:end]:
                    fail("%s: text %s is %r (%d-%d)" % (where, kind, piece, start, end))
            at_start, at_end = answers["at"]
            inside = 0 <= offset < n
            whole_line = unit not in (pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
                                      pyatspi.TEXT_BOUNDARY_WORD_END)
            if inside and not at_start <= offset < at_end:
                fail("%s: the piece at it (%d-%d) does not hold it" % (where, at_start, at_end))
            if whole_line and 0 <= offset <= n and (at_start, at_end) != (0, n):
                fail("%s: the line is %d-%d, not the whole text" % (where, at_start, at_end))
            if not 0 <= offset <= n and at_start != at_end:
                fail("%s: an offset outside the text gives %d-%d" % (where, at_start, at_end))
            if inside:
                before, after = answers["before"], answers["after"]
                if at_start > 0 and before[1] != at_start:
                    fail("%s: the piece before (%d-%d) does not end at %d" % (where, *before, at_start))
                if at_end < n and after[0] != at_end:
                    fail("%s: the piece after (%d-%d) does not start at %d" % (where, *after, at_end))
        # The end of the text: no character, but the last word and line.
        if n > 0:
            piece, start, end = call("text at the end", text_iface.getTextAtOffset, n, unit)
            if unit == pyatspi.TEXT_BOUNDARY_CHAR and start != end:
                fail("%s holding %r: a character at the end, %d-%d" % (box_name, text, start, end))
            if unit != pyatspi.TEXT_BOUNDARY_CHAR and not start < end == n:
                fail("%s holding %r: %s at the end is %d-%d" % (box_name, text, unit_name, start, end))


def check_attribute_runs(box_name, text_iface, text):
    """Runs of attributes that follow one another from the start to the
    end, none of them empty."""
    n = len(text)
    offset = 0
    while offset < n:
        _, start, end = call("attribute run", text_iface.getAttributeRun, offset, False)
        if not start <= offset < end <= n:
            fail("%s holding %r: the attribute run at %d is %d-%d" % (box_name, text, offset, start, end))
            return
        offset = end
    _, start, end = call("attribute run", text_iface.getAttributeRun, n, False)
    if not 0 <= start <= end <= n:
        fail("%s holding %r: the attribute run at the end is %d-%d" % (box_name, text, start, end))


def press_and_read(button, edit1, edit2, notification_of, number, expected_edit2, expected_label3, label3):
    call("set Edit1", edit1.queryEditableText().setTextContents, number)
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("Button1 has no action Press: %s" % names)
        return
    call("press Button1", action.doAction, names.index("Press"))
    edit2_text = edit2.queryText()
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        shown = call("read Edit2", edit2_text.getText, 0, -1)
        told = notification_of().name if notification_of() is not None else None
        if shown == expected_edit2 and label3.name == expected_label3 and told is not None \
           and (told == expected_label3 or told.endswith(expected_edit2)):
            break
        time.sleep(0.05)
    shown = call("read Edit2", edit2_text.getText, 0, -1)
    if shown != expected_edit2:
        fail("after %s Edit2 reads %r, not %r" % (number, shown, expected_edit2))
    if label3.name != expected_label3:
        fail("after %s Label3 reads %r, not %r" % (number, label3.name, expected_label3))
    expected_told = expected_label3 if expected_label3 else "делители числа. " + expected_edit2
    told = notification_of().name if notification_of() is not None else None
    if told != expected_told:
        fail("after %s the notification says %r, not %r" % (number, told, expected_told))


def main():
    pyatspi.setTimeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        application = find_application(os.path.basename(sys.argv[1]), program)
        label1, label2, label3, label4, edit1, edit2, button = check_tree(application)

        def notification():
            for node in descendants(application):
                if node.getRole() == pyatspi.ROLE_NOTIFICATION:
                    return node
            return None

        for box_name, box in (("Edit1", edit1), ("Edit2", edit2)):
            text_iface = box.queryText()
            for text in TEXTS:
                call("set " + box_name, box.queryEditableText().setTextContents, text)
                shown = call("read " + box_name, text_iface.getText, 0, -1)
                if shown != text:
                    fail("%s holds %r after being set to %r" % (box_name, shown, text))
                    continue
                check_pieces(box_name, text_iface, text)
                check_attribute_runs(box_name, text_iface, text)

        press_and_read(button, edit1, edit2, notification, "360", "1,2,2,2,3,3,5", "", label3)
        press_and_read(button, edit1, edit2, notification, "-5", "1,2,2,2,3,3,5",
                       "неправильное число", label3)
        if program.poll() is not None:
            fail("the program ended with status %d" % program.returncode)
    finally:
        program.terminate()
        program.wait(10)
    if failures:
        print("%d checks failed" % len(failures))
        return 1
    print("the window answered every call")
    return 0


if __name__ == "__main__":
    sys.exit(main())
