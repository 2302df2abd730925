// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/show_command.h"

#include <windows.h>

namespace app {

std::optional<int> startupShowCommand() {
  STARTUPINFOW info{};
  info.cb = sizeof(info);
  GetStartupInfoW(&info);
  if ((info.dwFlags & STARTF_USESHOWWINDOW) != 0) {
    return info.wShowWindow;
  }
  return std::nullopt;
}

}  // namespace app
