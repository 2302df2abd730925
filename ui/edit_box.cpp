#include "ui/edit_box.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

namespace {

// Four pixels of edge and margin above the character cell and four below.
constexpr int kEdgeAndMargin = 8;

}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) { fitHeightToFont(); }

int EditBox::heightForFont() const { return QFontMetrics(font()).height() + kEdgeAndMargin; }

void EditBox::fitHeightToFont() { resize(width(), heightForFont()); }

void EditBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A popup (the context menu) gives the focus back without selecting.
  if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) {
    selectAll();
  }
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
  QLineEdit::changeEvent(event);
}
