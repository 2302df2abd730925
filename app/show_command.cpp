// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/show_command.h"

#include <QWidget>

namespace app {

void applyShowCommand(QWidget& mainForm, std::optional<int> command) {
  if (command == kShowMaximized) {
    mainForm.setWindowState(Qt::WindowMaximized);
  } else if (command == kShowMinimizedNotActivated) {
    // Not activated without asking: a window first shown minimized is shown
    // so by Qt (on Windows as "minimized, not active").  Qt::WA_ShowWithout-
    // Activating besides would make Qt's Windows platform show it in its
    // normal state instead.
    mainForm.setWindowState(Qt::WindowMinimized);
  }
}

void showMainForm(QWidget& mainForm) {
  if (mainForm.isMinimized()) {
    mainForm.showMinimized();
  } else {
    mainForm.show();
  }
}

}  // namespace app
