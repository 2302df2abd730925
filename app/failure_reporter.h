// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Where the two error boxes go: message boxes in the program, a recorder in
// the tests.
#pragma once

#include <QString>

namespace app {

class FailureReporter {
 public:
  FailureReporter() = default;
  FailureReporter(const FailureReporter&) = delete;
  FailureReporter& operator=(const FailureReporter&) = delete;
  FailureReporter(FailureReporter&&) = delete;
  FailureReporter& operator=(FailureReporter&&) = delete;
  virtual ~FailureReporter() = default;

  // A failure while the event loop handled one event.  Returns once the user
  // has taken note; the loop then goes on.
  virtual void eventLoopFailure(const QString& title, const QString& text) = 0;

  // A failure while the program started or ended; the program ends with
  // exit code 1 once this returns.  Called with or without an application
  // object, which may not have been made.
  virtual void startupFailure(const QString& title, const QString& text) = 0;
};

// The program's reporter: a message box with a stop icon and an OK button.
// The event loop's box is modal for the whole application and stands over
// the active window; the start-up box has no owner.
class MessageBoxReporter final : public FailureReporter {
 public:
  void eventLoopFailure(const QString& title, const QString& text) override;
  void startupFailure(const QString& title, const QString& text) override;
};

}  // namespace app
