// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/text_units.h"

#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// The offsets where the pieces of the text start, and its length last: the
// caret's own stops, found by the layout that the edit box also moves by.
// The text is one line, short enough (a box holds 32767 characters at most)
// for the stops to be found afresh for every question.
std::vector<int> stops(const QString& text, QAccessible::TextBoundaryType unit) {
  const int length = static_cast<int>(text.size());
  std::vector<int> found{0};
  if (unit != QAccessible::CharBoundary && unit != QAccessible::WordBoundary) {
    if (length > 0) found.push_back(length);
    return found;
  }
  QTextLayout layout(text);
  const QTextLayout::CursorMode mode =
      unit == QAccessible::CharBoundary ? QTextLayout::SkipCharacters : QTextLayout::SkipWords;
  int at = 0;
  while (at < length) {
    const int next = layout.nextCursorPosition(at, mode);
    at = next > at ? next : length;  // no stop further on: the rest is one piece
    found.push_back(at);
  }
  return found;
}

bool outside(const QString& text, int offset) { return offset < 0 || offset > text.size(); }

TextPiece emptyAtNearestEnd(const QString& text, int offset) {
  const int end = offset < 0 ? 0 : static_cast<int>(text.size());
  return {end, end};
}

// The index i of the piece [starts[i], starts[i + 1]) at an offset of the
// text.  At its end: for characters the index past the last piece, where
// there is none; for the other units the last piece.
std::size_t indexAt(const std::vector<int>& starts, int offset,
                    QAccessible::TextBoundaryType unit) {
  const std::size_t pieces = starts.size() - 1;
  const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
  const auto index = static_cast<std::size_t>(after - starts.begin()) - 1;
  if (index < pieces) return index;
  return unit == QAccessible::CharBoundary || pieces == 0 ? pieces : pieces - 1;
}

TextPiece piece(const QString& text, const std::vector<int>& starts, std::size_t index) {
  if (index + 1 >= starts.size()) return emptyAtNearestEnd(text, static_cast<int>(text.size()));
  return {starts[index], starts[index + 1]};
}

}  // namespace

TextPiece pieceAt(const QString& text, int offset, QAccessible::TextBoundaryType unit) {
  if (outside(text, offset)) return emptyAtNearestEnd(text, offset);
  const std::vector<int> starts = stops(text, unit);
  return piece(text, starts, indexAt(starts, offset, unit));
}

TextPiece pieceBefore(const QString& text, int offset, QAccessible::TextBoundaryType unit) {
  if (outside(text, offset)) return emptyAtNearestEnd(text, offset);
  const std::vector<int> starts = stops(text, unit);
  const std::size_t index = indexAt(starts, offset, unit);
  if (index == 0) return {0, 0};
  return piece(text, starts, index - 1);
}

TextPiece pieceAfter(const QString& text, int offset, QAccessible::TextBoundaryType unit) {
  if (outside(text, offset)) return emptyAtNearestEnd(text, offset);
  const std::vector<int> starts = stops(text, unit);
  return piece(text, starts, indexAt(starts, offset, unit) + 1);
}

}  // namespace ui
