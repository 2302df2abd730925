// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The program's own start and end, run with parts that a test controls:
// boxes are written to standard output instead of being shown, the show
// command is given, and the running program is driven from a hook.  Only
// the tests build this; the installed program has none of it.
//
// Usage: app_test_program SCENARIO [SHOW_COMMAND]
//   close           show Form1, report what it shows, close it
//   session-end     end the event loop as the end of the session does
//   click-failure   a click that fails, then one that works, then close
//   handler-failure a window handler that fails, then a click, then close
//   missing-form    Form1's form description is missing
//   failing-show    running out of memory while Form1 is first shown
//   context-menu    the texts of Edit1's context menu, then Form1's captions
// Each line of output is one thing seen; CR and LF in texts are written \r
// and \n.  The main block's exit code is the process's.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "app/application.h"
#include "app/failure_reporter.h"
#include "app/program.h"
#include "ui/auto_size_label.h"
#include "ui/edit_box.h"
#include "ui/handler_guard.h"
#include "ui/push_button.h"
#include "ui/tform1.h"

namespace {

void say(const QString& line) {
  QString escaped = line;
  escaped.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
  std::printf("%s\n", escaped.toUtf8().constData());
  static_cast<void>(std::fflush(stdout));
}

class PrintingReporter final : public app::FailureReporter {
 public:
  void eventLoopFailure(const QString& title, const QString& text) override {
    say(QStringLiteral("event loop box: ") + title + QStringLiteral(" | ") + text);
  }
  void startupFailure(const QString& title, const QString& text) override {
    say(QStringLiteral("start-up box: ") + title + QStringLiteral(" | ") + text);
  }
};

// Throws std::bad_alloc for the first event of one type that reaches the
// watched object, before the object sees it.
class FailOnce final : public QObject {
 public:
  FailOnce(QObject* watched, QEvent::Type type) : QObject(watched), type_(type) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_ && !failed_) {
      failed_ = true;
      throw std::bad_alloc();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QEvent::Type type_;
  bool failed_ = false;
};

// Tells when the window gets a close request.
class CloseWatcher final : public QObject {
 public:
  explicit CloseWatcher(QObject* watched) : QObject(watched) { watched->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      say(QStringLiteral("close request"));
    }
    return QObject::eventFilter(watched, event);
  }
};

QString stateName(const QWidget& w) {
  if (w.isMinimized()) return QStringLiteral("minimized");
  if (w.isMaximized()) return QStringLiteral("maximized");
  return QStringLiteral("normal");
}

std::unique_ptr<QWidget> watchedForm(std::unique_ptr<TForm1> form) {
  QObject::connect(form.get(), &QObject::destroyed, [] { say(QStringLiteral("Form1 destroyed")); });
  new CloseWatcher(form.get());
  return form;
}

void reportWindow(app::Application& application) {
  QWidget& form = *application.mainForm();
  say(QStringLiteral("title: ") + application.title());
  say(QStringLiteral("application name: ") + QApplication::applicationName());
  say(QStringLiteral("desktop file: ") + QGuiApplication::desktopFileName());
  say(QStringLiteral("caption: ") + form.windowTitle());
  const QList<QSize> sizes = form.windowIcon().availableSizes();
  say(QStringLiteral("icon: ") +
      (sizes.isEmpty()
           ? QStringLiteral("none")
           : QStringLiteral("%1x%2").arg(sizes.first().width()).arg(sizes.first().height())));
  say(QStringLiteral("state: ") + stateName(form) +
      (form.isVisible() ? QStringLiteral(", visible") : QStringLiteral(", hidden")));
}

void clickTwice(app::Application& application) {
  auto& form = static_cast<TForm1&>(*application.mainForm());
  form.Edit1->setText(QStringLiteral("12"));
  form.Edit2->setText(QStringLiteral("unchanged"));
  new FailOnce(form.Button1, QEvent::MouseButtonRelease);
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  say(QStringLiteral("after failed click: ") + form.Edit2->text());
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  say(QStringLiteral("after next click: ") + form.Edit2->text());
  form.close();
}

// A failure inside a handler of the window, caught there before Qt's code
// could see it, reaches the same box as one that escapes an event.
void failInHandler(app::Application& application) {
  auto& form = static_cast<TForm1&>(*application.mainForm());
  form.Edit1->setText(QStringLiteral("12"));
  ui::runHandler([] { throw std::bad_alloc(); });
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  say(QStringLiteral("after next click: ") + form.Edit2->text());
  form.close();
}

// Qt's texts in the context menu, without the shortcuts after a tab.
void reportTexts(app::Application& application) {
  auto& form = static_cast<TForm1&>(*application.mainForm());
  const std::unique_ptr<QMenu> menu(form.Edit1->createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
  }
  say(QStringLiteral("context menu: ") + texts.join(u'|'));
  say(QStringLiteral("caption: ") + form.windowTitle());
  say(QStringLiteral("Button1: ") + form.Button1->text());
  say(QStringLiteral("Label1: ") + form.Label1->text());
  form.close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    static_cast<void>(std::fprintf(stderr, "usage: %s SCENARIO [SHOW_COMMAND]\n", argv[0]));
    return 2;
  }
  const std::string_view scenario = argv[1];

  PrintingReporter reporter;
  app::ProgramParts parts;
  parts.reporter = &reporter;
  if (argc > 2) {
    parts.showCommand = std::atoi(argv[2]);
  }
  parts.createMainForm = [] { return watchedForm(std::make_unique<TForm1>()); };

  if (scenario == "close") {
    parts.whenRunning = [](app::Application& application) {
      reportWindow(application);
      application.mainForm()->close();
    };
  } else if (scenario == "session-end") {
    parts.whenRunning = [](app::Application& application) {
      // What Qt does when the session manager says that the session ends.
      QEvent quit(QEvent::Quit);
      QCoreApplication::sendEvent(&application, &quit);
    };
  } else if (scenario == "click-failure") {
    parts.whenRunning = clickTwice;
  } else if (scenario == "handler-failure") {
    parts.whenRunning = failInHandler;
  } else if (scenario == "context-menu") {
    parts.whenRunning = reportTexts;
  } else if (scenario == "missing-form") {
    parts.createMainForm = [] {
      TForm1Options options;
      options.resource = QStringLiteral(":/no/such/form");
      return watchedForm(std::make_unique<TForm1>(options));
    };
    parts.whenRunning = [](app::Application&) { say(QStringLiteral("running")); };
  } else if (scenario == "failing-show") {
    parts.createMainForm = [] {
      auto form = std::make_unique<TForm1>();
      new FailOnce(form.get(), QEvent::Show);
      return watchedForm(std::move(form));
    };
    parts.whenRunning = [](app::Application&) { say(QStringLiteral("running")); };
  } else {
    static_cast<void>(std::fprintf(stderr, "%s: unknown scenario\n", argv[0]));
    return 2;
  }

  const int exitCode = app::runProgram(argc, argv, parts);
  say(QStringLiteral("exit code: %1").arg(exitCode));
  return exitCode;
}
