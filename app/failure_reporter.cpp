// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/failure_reporter.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "app/system_stop_box.h"

namespace app {
namespace {

// The texts keep their CR LF line ends; a label wants plain line feeds.
QString forDisplay(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void showStopBox(QWidget* owner, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, forDisplay(text), QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

// The window the event loop's box stands over: the active one, or when none
// is active, as while the program's window is only being opened, the first
// one shown.
QWidget* boxOwner() {
  if (QWidget* active = QApplication::activeWindow()) {
    return active;
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}

}  // namespace

void MessageBoxReporter::eventLoopFailure(const QString& title, const QString& text) {
  showStopBox(boxOwner(), title, text);
}

void MessageBoxReporter::startupFailure(const QString& title, const QString& text) {
  if (QCoreApplication::startingUp() ||
      qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    // Without an application object, or while it is still being made, no
    // window can be shown: the failure came before the platform was up.
    // The system shows what it can.
    showSystemStopBox(title, text);
    return;
  }
  showStopBox(nullptr, title, text);
}

}  // namespace app
