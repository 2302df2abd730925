// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/application.h"

#include <QIcon>
#include <QWidget>

#include <utility>

#include "app/app_title.h"
#include "app/failure_reporter.h"
#include "app/failure_text.h"
#include "app/platform_threads.h"
#include "app/qt_translations.h"
#include "app/show_command.h"
#include "ui/handler_guard.h"

#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

namespace app {

Application::Application(int& argc, char** argv, FailureReporter& reporter)
    : QApplication(argc, argv),
      reporter_(reporter),
      title_(applicationTitle(applicationFilePath())) {
  // Window managers group and label a program's windows by their class,
  // which Qt takes from the application name, and find the desktop entry
  // (with the title and the icon for the taskbar) by that class or by the
  // desktop file name.  The main window's own caption is left alone.
  setApplicationName(title_);
  setApplicationVersion(QStringLiteral(FACTORIZER_VERSION));
  setDesktopFileName(QStringLiteral(FACTORIZER_APP_ID));
  setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
  // Qt's own texts, such as the edit boxes' context menu, in the user's
  // language as in every other Qt program; without a translation they stay
  // English.  The window's captions are the form's own and stay as stored.
  installQtTranslations(*this);

  // The end of the user's session: the window has nothing to save and never
  // objects, so the request to commit data is agreed to as it comes.  The
  // program keeps no state, so it asks not to be started again with the
  // next session.  When the session goes ahead Qt ends the event loop, and
  // on Windows the process may be ended right after aboutToQuit: the windows
  // are destroyed there.
#ifndef QT_NO_SESSIONMANAGER
  connect(this, &QGuiApplication::saveStateRequest, this,
          [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
#endif
  connect(this, &QCoreApplication::aboutToQuit, this, [this] {
    inEventLoop_ = false;
    destroyForms();
  });

  // A failure inside a handler of the window is caught there, before it
  // could cross Qt's signal code, and reported here like any other.
  ui::setFailureSink([this](std::exception_ptr failure) { handleFailure(std::move(failure)); });
}

Application::~Application() {
  ui::setFailureSink({});
  inEventLoop_ = false;
  destroyForms();
  // The platform stops in QApplication's destructor, next.
  letPlatformThreadsSettle(std::chrono::milliseconds(500));
}

void Application::end() {
  inEventLoop_ = false;
  destroyForms();
  throwPendingFailure();
}

QWidget& Application::adoptForm(std::unique_ptr<QWidget> form) {
  QWidget& adopted = *form;
  forms_.push_back(std::move(form));
  if (mainForm_ == nullptr) {
    mainForm_ = &adopted;
  }
  return adopted;
}

void Application::run(std::optional<int> showCommand) {
  if (mainForm_ == nullptr) {
    return;
  }
  applyShowCommand(*mainForm_, showCommand);
  showMainForm(*mainForm_);
  throwPendingFailure();

  inEventLoop_ = true;
  exec();
  inEventLoop_ = false;
  throwPendingFailure();
}

void Application::destroyForms() {
  for (const auto& form : forms_) {
    form->hide();
  }
  mainForm_ = nullptr;
  while (!forms_.empty()) {
    forms_.pop_back();
  }
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    handleFailure(std::current_exception());
    return false;
  }
}

void Application::handleFailure(std::exception_ptr failure) {
  if (!inEventLoop_) {
    if (!pendingFailure_) {
      pendingFailure_ = std::move(failure);
    }
    return;
  }
  if (QWidget* grabber = QWidget::mouseGrabber()) {
    grabber->releaseMouse();
  }
  try {
    reporter_.eventLoopFailure(title_, withEventLoopFullStop(describeFailure(failure).message));
  } catch (...) {
    // The box itself could not be shown, for want of memory most likely:
    // there is nothing left to tell the user with, and the loop goes on.
  }
}

void Application::throwPendingFailure() {
  if (pendingFailure_) {
    std::rethrow_exception(std::exchange(pendingFailure_, nullptr));
  }
}

}  // namespace app
