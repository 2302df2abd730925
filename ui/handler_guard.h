// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Qt's own code must never see an exception: a handler of the window runs
// its body through runHandler, which catches whatever the body throws (only
// the platform's failures, such as exhausted memory) and hands it to the
// failure sink that the program's start installs.  The program reports it
// there as a failure inside the event loop, and the loop goes on.
#pragma once

#include <exception>
#include <functional>

namespace ui {

using FailureSink = std::function<void(std::exception_ptr)>;

// Installs the sink; an empty one restores the default, which drops the
// failure with a warning on standard error (there is then nobody to tell).
void setFailureSink(FailureSink sink);

// Runs `body`; a failure that escapes it goes to the sink.
void runHandler(const std::function<void()>& body) noexcept;

}  // namespace ui
