// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/handler_guard.h"

#include <QtGlobal>

#include <utility>

namespace ui {

namespace {

// The window lives on the one user-interface thread, so one sink serves.
FailureSink& sink() {
  static FailureSink installed;
  return installed;
}

}  // namespace

void setFailureSink(FailureSink newSink) { sink() = std::move(newSink); }

void runHandler(const std::function<void()>& body) noexcept {
  try {
    body();
  } catch (...) {
    try {
      if (sink()) {
        sink()(std::current_exception());
      } else {
        qWarning("a handler of the window failed and no one is there to report it");
      }
    } catch (...) {
      // The report itself failed (for want of memory, most likely): nothing
      // is left to tell the user with, and Qt must not see the exception.
    }
  }
}

}  // namespace ui
