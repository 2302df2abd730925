// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/system_stop_box.h"

#include <cstdio>

namespace app {

void showSystemStopBox(const QString& title, const QString& text) {
  // Where even this write fails, nothing else is left to show the text on.
  static_cast<void>(std::fprintf(stderr, "%s: %s", qPrintable(title), qPrintable(text)));
}

}  // namespace app
