# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

"""The window with the screen reader Orca, as a blind user meets it: what
Orca says (its log's SPEECH OUTPUT lines, speech going nowhere else) while
the keys are typed, and the end of the program by Alt+F4 while Orca runs.

Usage: orca_test.py PROGRAM (inside with_accessibility_bus.sh)."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# How long Orca may take to say what a key leads to (seconds).
SPEECH_WAIT = 10

# Orca's settings: no speech server, so that speech only goes to the log;
# no braille, no sounds.
SETTINGS = {
    "general": {"speechServerFactory": "", "speechFactoryModules": [],
                "enableBraille": False, "enableSound": False},
    "pronunciations": {}, "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"]}},
}


class Failure(Exception):
    pass


# Orca started with its log written line by line (Orca opens it as a plain
# file, which Python would keep in a buffer until it is full), and alongside
# other tests' Orcas: Orca refuses to start while any other process of the
# user is named orca, though each of these serves a display and a bus of its
# own.
LAUNCH = """
import builtins, runpy, sys
orca, log = sys.argv[1], sys.argv[2]
plain_open = builtins.open
def line_by_line(file, mode="r", *args, **kwargs):
    if file == log and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_by_line
sys.argv = [orca] + sys.argv[3:]
main = runpy.run_path(orca, run_name="orca_launcher")["main"]
main.__globals__["otherOrcas"] = lambda: []
sys.exit(main())
"""


class Orca:
    def __init__(self, folder):
        self.log = os.path.join(folder, "orca.log")
        with open(os.path.join(folder, "user-settings.conf"), "w", encoding="utf-8") as settings:
            json.dump(SETTINGS, settings)
        self.output = open(os.path.join(folder, "orca.out"), "w", encoding="utf-8")
        orca = shutil.which("orca")
        self.process = subprocess.Popen(
            [sys.executable, "-c", LAUNCH, orca, self.log,
             "-u", folder, "--debug-file", self.log],
            stdout=self.output, stderr=subprocess.STDOUT)
        self.read = 0  # the lines of speech already looked at

    def lines(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return log.read().splitlines()
        except FileNotFoundError:
            return []

    def speech(self):
        spoken = []
        for line in self.lines():
            # SPEECH OUTPUT: 'utterance' then the voice, if any, and its settings
            found = re.search(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*(?:\{[^{}]*\})?$", line)
            if found:
                spoken.append(found.group(1))
        return spoken

    def wait_ready(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failure("Orca ended with status %d" % self.process.returncode)
            if any("ORCA: Starting registry" in line for line in self.lines()):
                return
            time.sleep(0.1)
        raise Failure("Orca did not start")

    def wait_for(self, what, pattern):
        """The new speech up to the first line that matches pattern."""
        deadline = time.monotonic() + SPEECH_WAIT
        while time.monotonic() < deadline:
            spoken = self.speech()
            for index in range(self.read, len(spoken)):
                if re.search(pattern, spoken[index]):
                    heard = spoken[self.read:index + 1]
                    self.read = index + 1
                    return heard
            time.sleep(0.05)
        raise Failure("%s: Orca did not say %r; it said %r" % (what, pattern, self.speech()[self.read:]))

    def skip_said(self):
        self.read = len(self.speech())

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.output.close()


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True, timeout=30)


def with_control(key):
    """Ctrl+key, the key released before Control as a user's fingers do:
    Orca takes a move of the caret for a move by word only when the last
    key it saw came with Control held."""
    subprocess.run(["xdotool", "keydown", "ctrl"], check=True, timeout=30)
    try:
        keys(key)
    finally:
        subprocess.run(["xdotool", "keyup", "ctrl"], check=True, timeout=30)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", "--", text], check=True, timeout=30)


def form1_window(program):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if program.poll() is not None:
            raise Failure("the program ended with status %d" % program.returncode)
        found = subprocess.run(["xdotool", "search", "--name", "^Form1$"],
                               capture_output=True, text=True, timeout=10)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.1)
    raise Failure("the window Form1 did not appear")


def session(program_path, folder):
    window_manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    orca = Orca(folder)
    program = None
    try:
        orca.wait_ready()
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        program = subprocess.Popen([program_path], env=env)
        window = form1_window(program)
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True, timeout=30)
        orca.wait_for("the window opens", r"^введите число text")
        # The box's value whole, though it is one character.
        orca.wait_for("Edit1's value", r"^1 selected")

        type_text("360")
        keys("Tab")
        orca.wait_for("Tab into Edit2", r"^делители числа\. text")
        keys("Tab")
        orca.wait_for("Tab onto Button1", r"^Button1 push button")
        keys("Return")
        heard = orca.wait_for("Return on Button1", r"1,2,2,2,3,3,5")
        print("after Return: %r" % heard)

        # Back into Edit2: its whole text, no character cut.
        keys("shift+Tab")
        heard = orca.wait_for("Shift+Tab into Edit2", r"^делители числа\. text")
        heard += orca.wait_for("Edit2's text", r"selected")
        print("in Edit2: %r" % heard)
        if not any(re.search(r"(^|\s)1,2,2,2,3,3,5(\s|\.|$)", line) for line in heard):
            raise Failure("Edit2 reached: Orca did not read 1,2,2,2,3,3,5 whole: %r" % heard)

        # Word by word: each Ctrl+Right reads the word it passes whole.
        keys("shift+Tab")
        orca.wait_for("Shift+Tab into Edit1", r"^введите число text")
        type_text("360 12 7")
        keys("Home")
        orca.wait_for("Home", r"^3$")
        for word in ("360", "12", "7"):
            with_control("Right")
            heard = orca.wait_for("Ctrl+Right over " + word, r"^\S+$")
            if heard[-1] != word:
                raise Failure("Ctrl+Right over %s: Orca said %r" % (word, heard))
        with_control("Left")
        heard = orca.wait_for("Ctrl+Left over 7", r"^\S+$")
        if heard[-1] != "7":
            raise Failure("Ctrl+Left over 7: Orca said %r" % heard)

        with_control("a")
        type_text("-5")
        keys("Tab", "Tab")
        orca.wait_for("Tab Tab onto Button1", r"^Button1 push button")
        keys("Return")
        heard = orca.wait_for("Return on Button1 after -5", r"неправильное число")
        print("after -5: %r" % heard)

        keys("alt+F4")
        try:
            status = program.wait(10)
        except subprocess.TimeoutExpired:
            raise Failure("Alt+F4 did not end the program")
        if status != 0:
            raise Failure("the program ended with status %d after Alt+F4" % status)
        if orca.process.poll() is not None:
            raise Failure("Orca ended with the program")
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait(10)
        orca.stop()
        window_manager.terminate()
        window_manager.wait(10)


def main():
    for tool in ("orca", "openbox", "xdotool"):
        if shutil.which(tool) is None:
            print("FAIL: %s is not installed" % tool)
            return 1
    folder = tempfile.mkdtemp(prefix="orca-test-")
    try:
        session(sys.argv[1], folder)
    except Failure as failure:
        print("FAIL: %s" % failure)
        print("Orca's log is kept in %s" % folder)
        return 1
    shutil.rmtree(folder, ignore_errors=True)
    print("Orca read the window whole")
    return 0


if __name__ == "__main__":
    sys.exit(main())
