// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT
#include "app/platform_threads.h"

namespace app {

// Qt's Windows platform reads the system's message queue on the main
// thread alone: there is nothing to wait for.
void letPlatformThreadsSettle(std::chrono::milliseconds /*limit*/) {}

bool waitUntilOtherThreadsAsleep(std::chrono::milliseconds /*limit*/) { return true; }

}  // namespace app
