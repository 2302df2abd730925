// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/push_button.h"

#include <QFocusEvent>
#include <QKeyEvent>

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
  // Not the dialog's default button: Enter presses it only while it has the
  // focus, never from another control.
  setAutoDefault(false);
  setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if ((held & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier) {
        click();
        event->accept();
      } else {
        event->ignore();
      }
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      if (held == Qt::NoModifier) {
        focusNextPrevChild(true);
        event->accept();
        return;
      }
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
      if (held == Qt::NoModifier) {
        focusNextPrevChild(false);
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  QPushButton::keyPressEvent(event);
}

void PushButton::focusInEvent(QFocusEvent* event) {
  setDefault(true);
  QPushButton::focusInEvent(event);
}

void PushButton::focusOutEvent(QFocusEvent* event) {
  setDefault(false);
  QPushButton::focusOutEvent(event);
}
