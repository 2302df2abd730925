# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
"""The program on a Wayland desktop with and without Qt's Wayland platform
(Debian's qt6-wayland, which the package recommends).

The desktop is a headless sway with Xwayland and XDG_SESSION_TYPE=wayland,
as a GNOME or KDE Wayland session sets it.  Without the plugin, in a mount
namespace whose folder of Qt's platform plugins is a copy without it:
- left to Qt's choice, the window opens through Xwayland, as an X11 client,
  and closes with status 0;
- with QT_QPA_PLATFORM=wayland, the program stops at once with Qt's message
  that the "wayland" platform plugin is not found, and a failing status.
With the plugin, left to Qt's choice, the window is a native Wayland client.

Usage: window_without_wayland_plugin_test.py PROGRAM
Exits 77 when a tool is missing."""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sway_session as wl  # noqa: E402

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)


def without_plugin(session):
    """A prefix that runs a command with Qt's platform folder holding all
    but the Wayland plugins: a mount namespace of its own (under root, or in
    a user namespace otherwise) with a copy bound over the folder."""
    plugins = wl.platform_plugins()
    copy = os.path.join(session.work, "platforms")
    os.mkdir(copy)
    for name in os.listdir(plugins):
        if not name.startswith("libqwayland"):
            shutil.copy2(os.path.join(plugins, name), copy)
    os.chmod(copy, 0o755)
    namespace = ["unshare", "-m"] if os.geteuid() == 0 else ["unshare", "-r", "-m"]
    return namespace + ["sh", "-c", 'mount --bind "$1" "$2" && shift 2 && exec "$@"', "sh", copy, plugins]


def opens_and_closes(session, process, shell, what):
    window = session.wait_for_window(process)
    check(window["shell"] == shell, "%s: the window is a %s client, not %s" % (what, window["shell"], shell))
    check(window["name"] == wl.TITLE, "%s: the title is %r" % (what, window["name"]))
    print("%s: the window opened as a %s client" % (what, window["shell"]), flush=True)
    session.close_window(process)
    status = wl.end_within(process, 5)
    check(status == 0, "%s: after the close the program %s" %
          (what, "still runs" if status is None else "ended with status %s" % status))


def main():
    program = sys.argv[1]
    try:
        wl.require_tools(extra=["unshare", "Xwayland"])
    except wl.Skip as reason:
        print("SKIP: %s" % reason)
        return wl.SKIP
    session = wl.Session(program, scale=1, xwayland=True)
    desktop = {"XDG_SESSION_TYPE": "wayland", "QT_QPA_PLATFORM": None}
    try:
        hidden = without_plugin(session)
        probe = subprocess.run(hidden + session.as_user + ["ls", wl.platform_plugins()], env=session.env,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10)
        if probe.returncode != 0:
            print("SKIP: cannot hide the plugin: %s" % probe.stderr.decode(errors="replace").strip())
            return wl.SKIP
        check(b"libqxcb.so" in probe.stdout and b"libqwayland" not in probe.stdout,
              "the hidden folder holds %s" % probe.stdout.decode(errors="replace").split())

        opens_and_closes(session, session.start_program(env=desktop), "xdg_shell", "with the plugin")
        opens_and_closes(session, session.start_program(env=desktop, prefix=hidden), "xwayland",
                         "without the plugin")

        process = session.start_program(env=dict(desktop, QT_QPA_PLATFORM="wayland"), prefix=hidden)
        status = wl.end_within(process, 20)
        output = wl.Session.program_output(process)
        # A platform that cannot start is a start-up failure: status 1, not
        # Qt's abort().
        check(status == 1,
              "without the plugin, on the Wayland platform by request, the program %s" %
              ("still runs" if status is None else "ended with status %d" % status))
        check("Application Error: Exception Exception in module factorizer" in output,
              "without the plugin, on the Wayland platform by request, no start-up report:\n%s"
              % output)
        check('Could not find the Qt platform plugin "wayland"' in output,
              "without the plugin, on the Wayland platform by request, it says:\n%s" % output)
        check(session.window_of(process) is None, "a window showed without the Wayland plugin")
        print("without the plugin, on the Wayland platform by request: status %s, and Qt says:\n%s"
              % (status, output.strip()), flush=True)
    except wl.Failure as error:
        check(False, str(error))
    finally:
        session.stop()
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
