// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/system_stop_box.h"

#include <windows.h>

#include <string>

namespace app {

void showSystemStopBox(const QString& title, const QString& text) {
  const std::wstring wideTitle = title.toStdWString();
  const std::wstring wideText = text.toStdWString();
  MessageBoxW(nullptr, wideText.c_str(), wideTitle.c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

}  // namespace app
