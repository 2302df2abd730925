// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/program.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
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
  if (!QCoreApplication::startingUp()) {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  }
  return QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
}

// Where in its module the failing code lies.  A C++ exception does not
// record where it was thrown, so this is always 0.
constexpr std::uintptr_t kUnknownOffset = 0;

// While the platform starts, Qt ends the process by abort() when it cannot
// (no display, no platform plugin), before any code of ours could catch a
// failure.  For that time a fatal message of Qt's is reported as a start-up
// failure like any other, and the program ends with status 1 at once: Qt is
// half started and cannot go on, so nothing else is run, not even the
// destructors of static objects.
class PlatformStartGuard {
 public:
  PlatformStartGuard(FailureReporter& reporter, const char* argv0) {
    reporter_ = &reporter;
    argv0_ = argv0;
    previous_ = qInstallMessageHandler(&PlatformStartGuard::handle);
  }
  ~PlatformStartGuard() { qInstallMessageHandler(previous_); }
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
      previous_(type, context, message);
      return;
    }
    const FailureInfo failure{QStringLiteral("Exception"), message.trimmed()};
    reporter_->startupFailure(startupFailureTitle(),
                              startupFailureText(failure, moduleName(argv0_), kUnknownOffset));
    std::_Exit(1);
  }

  static inline FailureReporter* reporter_ = nullptr;
  static inline const char* argv0_ = nullptr;
  static inline QtMessageHandler previous_ = nullptr;
};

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
    {
      const PlatformStartGuard guard(*parts.reporter, qtArgv[0]);
      application = std::make_unique<Application>(qtArgc, qtArgv, *parts.reporter);
    }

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
