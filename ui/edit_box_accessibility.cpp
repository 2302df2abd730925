// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/edit_box_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

#include "ui/accessible_factory.h"
#include "ui/edit_box.h"
#include "ui/text_units.h"

namespace ui {

namespace {

class EditBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
 public:
  explicit EditBoxAccessible(EditBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = box()->isReadOnly();
    state.editable = !box()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  [[nodiscard]] QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Value) return box()->text();
    return QAccessibleWidget::text(which);
  }

  void setText(QAccessible::Text which, const QString& text) override {
    if (which == QAccessible::Value) {
      box()->setText(text);
      return;
    }
    QAccessibleWidget::setText(which, text);
  }

  // The text interface.
  // The one selection there can be; without it, an empty one at the caret.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = box()->cursorPosition();
    if (selectionIndex != 0 || !box()->hasSelectedText()) return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
  }
  [[nodiscard]] int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) box()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    const int start = clamped(startOffset);
    box()->setSelection(start, clamped(endOffset) - start);
  }

  [[nodiscard]] int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override { box()->setCursorPosition(clamped(position)); }

  [[nodiscard]] QString text(int startOffset, int endOffset) const override {
    const int start = clamped(startOffset);
    const int end = std::max(start, clamped(endOffset));
    return box()->text().mid(start, end - start);
  }
  [[nodiscard]] int characterCount() const override {
    return static_cast<int>(box()->text().size());
  }

  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType unit, int* startOffset,
                           int* endOffset) const override {
    return answer(pieceBefore(box()->text(), offset, unit), startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType unit, int* startOffset,
                       int* endOffset) const override {
    return answer(pieceAt(box()->text(), offset, unit), startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType unit, int* startOffset,
                          int* endOffset) const override {
    return answer(pieceAfter(box()->text(), offset, unit), startOffset, endOffset);
  }

  // The box draws its whole text in one font and colour: one run of no
  // attributes of its own covers it, whatever the offset.
  QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  // Where the character at the offset is drawn, in screen coordinates:
  // measured from the caret, which the box places, by the advance of the
  // text between the two.
  [[nodiscard]] QRect characterRect(int offset) const override {
    const QString text = box()->text();
    const int at = clamped(offset);
    const QFontMetrics metrics(box()->font());
    const int caret = box()->cursorPosition();
    const int fromCaret = at >= caret ? metrics.horizontalAdvance(text.mid(caret, at - caret))
                                      : -metrics.horizontalAdvance(text.mid(at, caret - at));
    const int width = at < text.size() ? metrics.horizontalAdvance(text.mid(at, 1)) : 0;
    const QRect caretRect = box()->caretRect();
    const QPoint topLeft(caretRect.center().x() + fromCaret, caretRect.top());
    return {box()->mapToGlobal(topLeft), QSize(width, caretRect.height())};
  }
  [[nodiscard]] int offsetAtPoint(const QPoint& point) const override {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    box()->setCursorPosition(clamped(endIndex));
    box()->setCursorPosition(clamped(startIndex));
  }

  // The editable text interface.
  void deleteText(int startOffset, int endOffset) override {
    replaceText(startOffset, endOffset, {});
  }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    const int start = clamped(startOffset);
    const int end = std::max(start, clamped(endOffset));
    box()->setText(box()->text().replace(start, end - start, text));
  }

 private:
  [[nodiscard]] EditBox* box() const { return static_cast<EditBox*>(widget()); }

  [[nodiscard]] int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

  [[nodiscard]] QString answer(TextPiece piece, int* startOffset, int* endOffset) const {
    *startOffset = piece.start;
    *endOffset = piece.end;
    return box()->text().mid(piece.start, piece.end - piece.start);
  }
};

}  // namespace

void installEditBoxAccessibility() { installAccessibleInterface<EditBox, EditBoxAccessible>(); }

}  // namespace ui
