// factorizer: the window that splits a whole number into its prime factors.
#include "failure_reporter.h"
#include "program.h"
#include "show_command.h"

int main(int argc, char** argv) {
  app::MessageBoxReporter reporter;
  app::ProgramParts parts;
  parts.reporter = &reporter;
  parts.showCommand = app::startupShowCommand();
  return app::runProgram(argc, argv, parts);
}
