// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The application object: one per process.  It carries the title and the
// icon, owns the main window, runs the event loop and reports a failure
// that escapes the handling of one event.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace app {

class FailureReporter;

class Application final : public QApplication {
  Q_OBJECT

 public:
  // Takes the title from the program's own file name, sets the icon
  // MAINICON and loads Qt's translation of its own texts for the user's
  // language (qt_translations.h).  argc and argv go to QApplication and
  // must outlive the object.
  Application(int& argc, char** argv, FailureReporter& reporter);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  Application(Application&&) = delete;
  Application& operator=(Application&&) = delete;
  ~Application() override;

  [[nodiscard]] const QString& title() const { return title_; }

  // Takes ownership of a window.  The first one becomes the main form.
  QWidget& adoptForm(std::unique_ptr<QWidget> form);
  [[nodiscard]] QWidget* mainForm() const { return mainForm_; }

  // Applies the show command, shows the main form and runs the event loop
  // until the application is terminated: by closing the main form, or by the
  // end of the user's session.  A failure while the main form is first shown
  // is thrown from here.
  void run(std::optional<int> showCommand);

  // The end of the program: hides and destroys every window that the
  // application owns, the last created first.  A failure meanwhile, or one
  // kept since the event loop ended, is thrown from here.
  void end();

  // The last net for failures: no exception may leave an event handler into
  // Qt's own code.  Inside the event loop a failure is reported and the loop
  // goes on; outside it the failure is kept and thrown once control is back
  // in the main block.
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // Hides and destroys the owned windows; throws nothing.  Runs as soon as
  // the event loop is over, again from end() and the destructor.
  void destroyForms();
  void handleFailure(std::exception_ptr failure);
  void throwPendingFailure();

  FailureReporter& reporter_;
  QString title_;
  std::vector<std::unique_ptr<QWidget>> forms_;
  QWidget* mainForm_ = nullptr;
  bool inEventLoop_ = false;
  std::exception_ptr pendingFailure_;
};

}  // namespace app
