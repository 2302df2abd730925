// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// factorizer: the window that splits a whole number into its prime factors.
#include "app/failure_reporter.h"
#include "app/program.h"
#include "app/show_command.h"

int main(int argc, char** argv) {
  app::MessageBoxReporter reporter;
  app::ProgramParts parts;
  parts.reporter = &reporter;
  parts.showCommand = app::startupShowCommand();
  return app::runProgram(argc, argv, parts);
}
