# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
"""A headless Wayland session for the window's tests: sway's headless
backend, started and stopped by the test, with keys typed through the
virtual-keyboard protocol (wtype), screenshots (grim), the clipboard
(wl-copy, wl-paste) and the window tree (swaymsg).

sway will not run as root, so under root the compositor, the program and
every tool run as the user nobody, in a runtime folder of that user's.
The program is copied into that folder, so the build tree need not be
readable by that user."""

import json
import os
import pwd
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests

TOOLS = ["sway", "swaymsg", "wtype", "grim", "wl-copy", "wl-paste"]

# The window's title and the app id that it takes from its desktop file.
TITLE = "Form1"
APP_ID = "org.example.factorizer"


class Skip(Exception):
    """A tool that the session needs is missing."""


class Failure(Exception):
    """Something the test waited for did not come in time."""


def platform_plugins():
    """Qt's folder of platform plugins, as the build found it."""
    return os.environ.get("FACTORIZER_QT_PLATFORMS", "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms")


def require_tools(extra=()):
    missing = [t for t in TOOLS + list(extra) if shutil.which(t) is None]
    if os.geteuid() == 0 and shutil.which("setpriv") is None:
        missing.append("setpriv")
    if not any(n.startswith("libqwayland") for n in os.listdir(platform_plugins())):
        missing.append("Qt's Wayland platform (qt6-wayland)")
    if missing:
        raise Skip("not installed: " + ", ".join(missing))


def wait_until(what, condition, timeout, step=0.02):
    """condition()'s first true value, polled until timeout seconds pass."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(step)


class Image:
    """A screenshot: width, height and RGB rows, from grim's PPM."""

    def __init__(self, data):
        # P6 <width> <height> <maxval> and one whitespace, then the pixels.
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("grim gave no 8-bit PPM image")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:pos + 1 + 3 * self.width * self.height]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def bounds(self, box, accept):
        """The smallest rectangle (x0, y0, x1, y1), ends excluded, inside box
        that holds every pixel for which accept(rgb) is true; None if none."""
        x0, y0, x1, y1 = box
        found = None
        for y in range(y0, y1):
            row = self.pixels[3 * (y * self.width + x0):3 * (y * self.width + x1)]
            xs = [x0 + i // 3 for i in range(0, len(row), 3) if accept(tuple(row[i:i + 3]))]
            if xs:
                if found is None:
                    found = [xs[0], y, xs[-1] + 1, y + 1]
                else:
                    found = [min(found[0], xs[0]), found[1], max(found[2], xs[-1] + 1), y + 1]
        return tuple(found) if found else None

    def save_png(self, path, box=None):
        """Writes the image, or the part of it in box, as a PNG file."""
        import struct
        import zlib
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        raw = b"".join(b"\0" + self.pixels[3 * (y * self.width + x0):3 * (y * self.width + x1)]
                       for y in range(y0, y1))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", x1 - x0, y1 - y0, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            out.write(chunk(b"IEND", b""))


class VirtualPointer:
    """A pointer device for the seat, held as long as the object lives.

    A headless sway has no input devices: without a pointer its seat offers
    the window none, and `swaymsg seat - cursor press` reaches nobody.  This
    is a minimal client of the compositor, spoken on the Wayland wire
    protocol directly, that makes one through the wlr virtual-pointer
    protocol and keeps it; the cursor is then moved and pressed with
    swaymsg."""

    MANAGER = "zwlr_virtual_pointer_manager_v1"

    def __init__(self, socket_path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.settimeout(10)
        self.socket.connect(socket_path)
        self.buffer = b""
        self.send(1, 1, struct.pack("<I", 2))  # wl_display.get_registry -> 2
        globals_ = self.sync(3, registry=2)
        if self.MANAGER not in globals_:
            raise Failure("the compositor has no %s" % self.MANAGER)
        name = globals_[self.MANAGER]
        self.send(2, 0, struct.pack("<I", name) + self.string(self.MANAGER) + struct.pack("<II", 1, 4))
        self.send(4, 0, struct.pack("<II", 0, 5))  # create_virtual_pointer(default seat) -> 5
        self.sync(6)

    @staticmethod
    def string(text):
        data = text.encode() + b"\0"
        return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)

    def send(self, object_id, opcode, arguments):
        self.socket.sendall(struct.pack("<II", object_id, (8 + len(arguments)) << 16 | opcode) + arguments)

    def sync(self, callback, registry=None):
        """wl_display.sync; reads until its callback is done, collecting the
        registry's globals by interface name."""
        self.send(1, 0, struct.pack("<I", callback))
        globals_ = {}
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < struct.unpack_from("<I", self.buffer, 4)[0] >> 16:
                data = self.socket.recv(4096)
                if not data:
                    raise Failure("the compositor closed the pointer's connection")
                self.buffer += data
            object_id, word = struct.unpack_from("<II", self.buffer)
            size, opcode = word >> 16, word & 0xFFFF
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if object_id == 1 and opcode == 0:
                raise Failure("the compositor refused the virtual pointer: %r" % body)
            if object_id == registry and opcode == 0:
                name, length = struct.unpack_from("<II", body)
                globals_[body[8:8 + length - 1].decode()] = name
            if object_id == callback and opcode == 0:
                return globals_

    def close(self):
        self.socket.close()


class Session:
    """One headless sway at an output scale, with the program copied in."""

    def __init__(self, program, scale=1, xwayland=False, client_decorations=False, width=1600, height=1200):
        self.scale = scale
        self.client_decorations = client_decorations
        self.work = tempfile.mkdtemp(prefix="wayland-session-")
        self.as_user = []
        if os.geteuid() == 0:
            user = pwd.getpwnam("nobody")
            os.chown(self.work, user.pw_uid, user.pw_gid)
            self.as_user = ["setpriv", "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid,
                            "--clear-groups"]
        os.chmod(self.work, 0o700)
        self.program = os.path.join(self.work, os.path.basename(program))
        shutil.copy2(program, self.program)
        os.chmod(self.program, 0o755)
        config = os.path.join(self.work, "sway.conf")
        with open(config, "w") as out:
            out.write("output HEADLESS-1 resolution %dx%d scale %s\n" % (width, height, scale))
            # Floating, the window keeps its own size.  With "border csd" sway
            # leaves the frame to the window: Qt then draws its own, with the
            # icon, the title and a close button.
            out.write('for_window [title="%s"] floating enable%s\n'
                      % (TITLE, ", border csd" if client_decorations else ""))
            out.write("xwayland %s\n" % ("enable" if xwayland else "disable"))
        os.chmod(config, 0o644)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.work,
            "XDG_RUNTIME_DIR": self.work,
            "LANG": "C.UTF-8",
            "WLR_BACKENDS": "headless",
            "WLR_LIBINPUT_NO_DEVICES": "1",
            "WLR_RENDERER": "pixman",
        }
        self.log = open(os.path.join(self.work, "sway.log"), "wb")
        if os.geteuid() == 0:
            os.chown(self.log.name, pwd.getpwnam("nobody").pw_uid, -1)
        self.sway = subprocess.Popen(self.as_user + ["sway", "-c", config], env=self.env,
                                     stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        self.keyboard = None
        self.pointer = None
        try:
            def sockets():
                if self.sway.poll() is not None:
                    raise Failure("sway ended with status %d:\n%s" % (self.sway.returncode, self.sway_log()))
                names = os.listdir(self.work)
                display = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
                ipc = [n for n in names if n.startswith("sway-ipc.")]
                return (display[0], ipc[0]) if display and ipc else None

            display, ipc = wait_until("sway to start", sockets, 20)
            self.env["WAYLAND_DISPLAY"] = display
            self.env["SWAYSOCK"] = os.path.join(self.work, ipc)
            wait_until("sway to answer", lambda: self.run(["swaymsg", "-t", "get_version"], check=False)
                       .returncode == 0, 20)
            if xwayland:
                self.env["DISPLAY"] = self.x_display()
            # A keyboard held for the whole session.  The seat of a headless
            # sway has no keyboard of its own: each wtype brings one and takes
            # it away again, and the window, which only then binds a keyboard,
            # misses the key that came with it.
            self.keyboard = subprocess.Popen(self.as_user + ["wtype", "-s", "3600000"], env=self.env,
                                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL)
            wait_until("the seat's keyboard", lambda: self.seat_has(2), 10)
            self.pointer = VirtualPointer(os.path.join(self.work, display))
            wait_until("the seat's pointer", lambda: self.seat_has(1), 10)
            self.pointer_aside()
        except BaseException:
            self.stop()
            raise

    def sway_log(self):
        self.log.flush()
        with open(self.log.name, "rb") as log:
            return log.read().decode(errors="replace")[-3000:]

    def run(self, args, timeout=10, check=True, input=None, env=None):
        """args run as the session's user in its environment; returns the
        completed process (its output as text)."""
        result = subprocess.run(self.as_user + args, env=dict(self.env, **(env or {})), input=input,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        if check and result.returncode != 0:
            raise Failure("%s ended with status %d: %s" % (" ".join(args), result.returncode,
                                                           result.stderr.decode(errors="replace")))
        return result

    def start_program(self, env=None, prefix=()):
        """The program, started as the session's user, on Qt's Wayland
        platform unless env says otherwise (a value of None removes a
        variable); its output is kept."""
        output = tempfile.TemporaryFile()
        environment = dict(self.env, QT_QPA_PLATFORM="wayland")
        environment.update(env or {})
        process = subprocess.Popen(list(prefix) + self.as_user + [self.program],
                                   env={k: v for k, v in environment.items() if v is not None},
                                   stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
        process.output = output
        return process

    @staticmethod
    def program_output(process):
        process.output.seek(0)
        return process.output.read().decode(errors="replace")

    def x_display(self):
        """The X display of sway's Xwayland, as sway gives it to what it starts."""
        path = os.path.join(self.work, "x-display")
        self.run(["swaymsg", "exec", 'echo "$DISPLAY" > %s' % path])
        return wait_until("Xwayland's display", lambda: os.path.exists(path) and open(path).read().strip(), 10)

    def seat_has(self, capability):
        """Whether the seat has a pointer (1) or a keyboard (2)."""
        seats = json.loads(self.run(["swaymsg", "-r", "-t", "get_seats"]).stdout)
        return any(seat["capabilities"] & capability for seat in seats)

    def tree(self):
        return json.loads(self.run(["swaymsg", "-r", "-t", "get_tree"]).stdout)

    def windows(self):
        found = []

        def walk(node):
            if node.get("pid") is not None:
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.tree())
        return found

    @staticmethod
    def client_origin(window):
        """Where the window's client area starts on the layout.  The border is
        as wide below as at the sides; the title bar is above, counted in the
        container's rectangle or not, as sway has it at that moment."""
        rect, inner = window["rect"], window["window_rect"]
        border = (rect["width"] - inner["width"]) // 2
        return rect["x"] + inner["x"], rect["y"] + rect["height"] - border - inner["height"]

    def window_of(self, process):
        return next((w for w in self.windows() if w.get("pid") == process.pid), None)

    def wait_for_window(self, process, timeout=20):
        def shown():
            if process.poll() is not None:
                raise Failure("the program ended with status %d before its window showed:\n%s"
                              % (process.returncode, self.program_output(process)))
            window = self.window_of(process)
            # Shown and given the keyboard: the program can be typed to.  A
            # window that draws its own frame does so once sway has told it
            # to, after the window first showed.
            ready = window and window.get("focused") and window["rect"]["width"] > 0
            return window if ready and (window["border"] == "csd") == self.client_decorations else None

        return wait_until("the window to show", shown, timeout)

    def keys(self, *args):
        """wtype's arguments: text, -k KEY, -M MOD, -m MOD."""
        self.run(["wtype"] + list(args))

    def click(self, x, y):
        """A click of the left button at x, y of the layout (logical pixels)."""
        for command in (["cursor", "set", str(x), str(y)], ["cursor", "press", "button1"],
                        ["cursor", "release", "button1"]):
            self.run(["swaymsg", "seat", "-"] + command)
        self.pointer_aside()

    def pointer_aside(self):
        """The pointer to the layout's far corner, away from the window and
        out of the screenshots' way."""
        self.run(["swaymsg", "seat", "-", "cursor", "set", "100000", "100000"])

    def set_clipboard(self, text):
        # wl-copy stays behind to serve the text: its output is not waited for.
        subprocess.run(self.as_user + ["wl-copy", "--", text], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10, check=True)
        wait_until("the clipboard to hold %r" % text, lambda: self.clipboard() == text, 5)

    def clipboard(self):
        result = self.run(["wl-paste", "--no-newline"], check=False, timeout=5)
        return result.stdout.decode() if result.returncode == 0 else None

    def copy_focused_box(self, sentinel="\u2400 nothing copied"):
        """The focused box's selected text, by Ctrl+C and the clipboard; the
        sentinel when the box copied nothing."""
        self.set_clipboard(sentinel)
        self.keys("-M", "ctrl", "c", "-m", "ctrl")
        try:
            return wait_until("the copy", lambda: (self.clipboard() or sentinel) != sentinel and self.clipboard(), 2)
        except Failure:
            return sentinel

    def wait_for_typing(self, timeout=10):
        """Waits until the window takes keys: its left box has the focus and
        its "1" selected, as at start.  sway gives the window the keyboard
        before Qt has made the box the focus, and keys that come between
        are lost."""
        wait_until("the left box to have the focus with its 1 selected",
                   lambda: self.copy_focused_box() == "1", timeout, 0)

    def screenshot(self):
        return Image(self.run(["grim", "-t", "ppm", "-"], timeout=20).stdout)

    def close_button(self, window):
        """The centre of the close button that Qt draws at the right end of
        its own title bar (client_decorations), found in a screenshot: the
        dark cross within the frame's top right corner."""
        s = self.scale
        rect = window["rect"]
        right, top = rect["x"] + rect["width"], rect["y"]
        found = wait_until("the close button in the window's title bar", lambda: self.screenshot().bounds(
            ((right - 30) * s, top * s, (right - 4) * s, (top + 28) * s), lambda rgb: max(rgb) < 100), 5, 0.1)
        return (found[0] + found[2]) / 2 / s, (found[1] + found[3]) / 2 / s

    def close_window(self, process):
        """The compositor's close request, as when the user closes the window."""
        self.run(["swaymsg", "[pid=%d] kill" % process.pid])

    def stop(self):
        if self.pointer is not None:
            self.pointer.close()
        for process in (self.keyboard, self.sway):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.log.close()
        shutil.rmtree(self.work, ignore_errors=True)


def end_within(process, seconds):
    """The program's exit status once it has ended, or None when it is still
    running after seconds; then it is ended, after its threads' stacks have
    been shown where gdb is installed."""
    try:
        return process.wait(seconds)
    except subprocess.TimeoutExpired:
        pass
    if shutil.which("gdb"):
        stacks = subprocess.run(["gdb", "-p", str(process.pid), "-batch", "-ex", "thread apply all bt"],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        print("\n".join(line for line in stacks.stdout.decode(errors="replace").splitlines()
                        if line.startswith(("Thread", "#"))), flush=True)
    process.send_signal(signal.SIGKILL)
    process.wait()
    return None
