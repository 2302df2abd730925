// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The program's main block, with the parts that a test may replace.
#pragma once

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace app {

class Application;
class FailureReporter;

struct ProgramParts {
  // Where the error boxes go.
  FailureReporter* reporter = nullptr;
  // The launcher's show command (see show_command.h).
  std::optional<int> showCommand;
  // Makes the main window Form1; unset: a TForm1 from its form description.
  std::function<std::unique_ptr<QWidget>()> createMainForm;
  // Called once from the running event loop; the program leaves it unset.
  std::function<void(Application&)> whenRunning;
};

// The main block: start the platform, initialise the application, create
// Form1, run, end.  Returns the exit code: 0 once the main window has been
// closed and destroyed, 1 after a failure outside the event loop, which is
// reported first.  Of the command line only argv[0] is passed on to Qt, so
// that no option reaches the program.
[[nodiscard]] int runProgram(int argc, char** argv, const ProgramParts& parts);

}  // namespace app
