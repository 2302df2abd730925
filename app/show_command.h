// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The show command: how the launcher asks the main window to open.
#pragma once

#include <optional>

class QWidget;

namespace app {

// The values that mean something to the program; the launcher may pass others.
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowMinimizedNotActivated = 7;

// The show command that the launcher put into the process's start-up
// information.  Only Windows has such information; elsewhere there is none.
[[nodiscard]] std::optional<int> startupShowCommand();

// Applies the command to the main window before it is first shown: 3 makes
// it maximized, 7 minimized and not activated; any other value, or none,
// leaves the state that the window was built with.
void applyShowCommand(QWidget& mainForm, std::optional<int> command);

// Shows the main window for the first time: minimized to its taskbar entry
// when its state is minimized, opened otherwise.
void showMainForm(QWidget& mainForm);

}  // namespace app
