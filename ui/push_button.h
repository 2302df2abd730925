// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The window's push button and its keys.
#pragma once

#include <QPushButton>

// Differences from a plain QPushButton outside a dialog:
//  - Enter or Return, with no Shift, Ctrl or Alt held, presses it while it
//    has the focus (Space does so already);
//  - Right and Down move the focus to the next control in tab order, Left
//    and Up to the one before;
//  - while it has the focus it is drawn as the default button.
class PushButton : public QPushButton {
  Q_OBJECT

 public:
  explicit PushButton(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
