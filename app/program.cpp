// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/program.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <exception>

#include "app/application.h"
#include "app/failure_reporter.h"
#include "app/failure_text.h"
#include "ui/tform1.h"

namespace app {
namespace {

// The file name, without directory, of the module that holds the failing
// code.  All of the program's code is in its one executable file.
QString moduleName(const char* argv0) {
  if (QCoreApplication::instance() != nullptr) {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  }
  return QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
}

// Where in its module the failing code lies.  A C++ exception does not
// record where it was thrown, so this is always 0.
constexpr std::uintptr_t kUnknownOffset = 0;

}  // namespace

int runProgram(int argc, char** argv, const ProgramParts& parts) {
  static char defaultName[] = "factorizer";
  int qtArgc = 1;
  char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : defaultName, nullptr};

  std::unique_ptr<Application> application;
  try {
    // 1. Start the platform: the application object with its title and icon.
    // The window fits itself to the screen's resolution; Qt's own scaling
    // of whole windows is kept to whole factors, so that below 192 pixels
    // per inch the window keeps its stored position and size.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    application = std::make_unique<Application>(qtArgc, qtArgv, *parts.reporter);

    // 2. Initialise the application: the program installs no start hook.

    // 3. Create the main window Form1, owned by the application.
    application->adoptForm(parts.createMainForm ? parts.createMainForm()
                                                : std::make_unique<TForm1>());

    // 4. Run: show Form1 and run the event loop until the application ends.
    if (parts.whenRunning) {
      QTimer::singleShot(0, application.get(),
                         [&parts, &application] { parts.whenRunning(*application); });
    }
    application->run(parts.showCommand);

    // 5. End: the windows are destroyed, then the platform stops.
    application->end();
    application.reset();
    return 0;
  } catch (...) {
    try {
      const FailureInfo failure = describeFailure(std::current_exception());
      parts.reporter->startupFailure(
          startupFailureTitle(),
          startupFailureText(failure, moduleName(qtArgv[0]), kUnknownOffset));
    } catch (...) {
      // Not even the report could be made; the exit code still tells.
    }
  }
  application.reset();
  return 1;
}

}  // namespace app
