// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// A single-line edit box as the window's two boxes behave.
#pragma once

#include <QLineEdit>

// Differences from a plain QLineEdit:
//  - its height follows its font: the font's character cell plus 8 pixels,
//    set again on every font change;
//  - it selects its whole text whenever it gets the focus other than by a
//    mouse click (Tab, Shift+Tab, the window's first activation, a
//    program's setFocus), so that typing replaces the text; a click places
//    the caret;
//  - when the window is activated again and gives the box back the focus it
//    had, the caret and the selection stay as the user left them;
//  - it shows its selection only while it has the focus: while the window
//    is inactive the selection is kept but not drawn;
//  - Up and Down move the caret like Left and Right, as in a one-line edit
//    box, instead of passing on to the window;
//  - assistive technology reads it through the window's own text interface
//    (ui/edit_box_accessibility.h).
class EditBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit EditBox(QWidget* parent = nullptr);

  // The height that the font gives.
  [[nodiscard]] int heightForFont() const;
  void fitHeightToFont();

  // Where the caret is drawn, in the box's coordinates.
  [[nodiscard]] QRect caretRect() const { return cursorRect(); }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void hideSelectionWhileInactive();

  // The box lost the focus because its window was deactivated.
  bool leftByDeactivation_ = false;
};
