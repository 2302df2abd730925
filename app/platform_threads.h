// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// What the end of the program waits for before the platform stops.
#pragma once

#include <chrono>

namespace app {

// Called once the event loop has ended and the windows are destroyed, right
// before the application object (and with it the platform) is destroyed.
//
// On Wayland, Qt 6.4 reads the display connection on two threads of its
// own, one of them woken by the main thread each time that thread has
// dispatched what the other read; the main thread then registers a read
// with the Wayland client library on that thread's behalf.  When the
// platform stops right after such a wake-up, before the woken thread has
// run, that thread sees the stop and quits without taking up or cancelling
// the read, and the library goes on counting a reader that never reads: the
// other thread, which reads the frame events, then waits in
// wl_display_read_events() for it for ever, and the main thread waits for
// that thread when the platform stops.  So here, on Wayland, the program
// waits, at most for LIMIT, until no other thread of the process is
// runnable: a woken thread is runnable until it has run, and the main
// thread wakes none from now on.  Elsewhere this does nothing.
void letPlatformThreadsSettle(std::chrono::milliseconds limit);

// Waits, at most for LIMIT, until no thread of the process but the calling
// one is runnable (running, or woken and waiting for a processor), as Linux
// tells in /proc/self/task.  Returns whether they were all asleep in time;
// true at once where the system does not tell (Windows).
bool waitUntilOtherThreadsAsleep(std::chrono::milliseconds limit);

}  // namespace app
