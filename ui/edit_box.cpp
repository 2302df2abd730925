// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/edit_box.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include "ui/edit_box_accessibility.h"

namespace {

// Four pixels of edge and margin above the character cell and four below.
constexpr int kEdgeAndMargin = 8;

}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
  ui::installEditBoxAccessibility();
  fitHeightToFont();
  hideSelectionWhileInactive();
}

int EditBox::heightForFont() const { return QFontMetrics(font()).height() + kEdgeAndMargin; }

void EditBox::fitHeightToFont() { resize(width(), heightForFont()); }

void EditBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  // The window coming back gives the focus to the box that had it; the
  // first activation gives it to a box that had none, and that selects all.
  const bool givenBack = reason == Qt::ActiveWindowFocusReason && leftByDeactivation_;
  leftByDeactivation_ = false;
  // A popup (the context menu) gives the focus back without selecting.
  if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason && !givenBack) {
    selectAll();
  }
}

void EditBox::focusOutEvent(QFocusEvent* event) {
  // QLineEdit keeps the selection when the window is deactivated or a popup
  // opens, and drops it for any other loss of the focus.
  leftByDeactivation_ = event->reason() == Qt::ActiveWindowFocusReason;
  QLineEdit::focusOutEvent(event);
}

void EditBox::keyPressEvent(QKeyEvent* event) {
  const bool mark = event->modifiers().testFlag(Qt::ShiftModifier);
  const Qt::KeyboardModifiers others =
      event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (others == Qt::NoModifier && event->key() == Qt::Key_Up) {
    cursorBackward(mark);
    event->accept();
    return;
  }
  if (others == Qt::NoModifier && event->key() == Qt::Key_Down) {
    cursorForward(mark);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EditBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) fitHeightToFont();
  if (event->type() == QEvent::PaletteChange) hideSelectionWhileInactive();
  QLineEdit::changeEvent(event);
}

// QLineEdit draws a selection in the colours of the palette's group for the
// window's state, the inactive one while the window is inactive.  There the
// selection takes the box's own background and text colours, so that it is
// kept but not seen.  A popup (the context menu) leaves the window active,
// and the selection stays in sight under it.  Only these two roles become
// the box's own; everything else is still inherited from the window.
void EditBox::hideSelectionWhileInactive() {
  const QPalette current = palette();
  const QBrush& background = current.brush(QPalette::Inactive, QPalette::Base);
  const QBrush& text = current.brush(QPalette::Inactive, QPalette::Text);
  if (current.brush(QPalette::Inactive, QPalette::Highlight) == background &&
      current.brush(QPalette::Inactive, QPalette::HighlightedText) == text) {
    return;  // also ends the PaletteChange that the setPalette below sends
  }
  QPalette own;
  own.setResolveMask(0);
  own.setBrush(QPalette::Inactive, QPalette::Highlight, background);
  own.setBrush(QPalette::Inactive, QPalette::HighlightedText, text);
  setPalette(own);
}
