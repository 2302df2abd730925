#include "ui/text_units.h"

#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// The offsets where the pieces of the text start, and its length last: the
// caret's own stops, found by the layout that the edit box also moves by.
// The text is one line of at most a few thousand characters, so the stops
// are found afresh for every question.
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

// The index of the piece at the offset, [stops[i], stops[i + 1]); the number
// of pieces for the place after the last character, where a character
// would be.
std::size_t indexAt(const std::vector<int>& starts, int offset, QAccessible::TextBoundaryType unit) {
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
