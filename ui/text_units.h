// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The pieces of a one-line text that assistive technology asks for by
// character, word or line, answered for every offset.
#pragma once

#include <QAccessible>
#include <QString>

namespace ui {

// A piece of the text: [start, end), with 0 <= start <= end <= length.
struct TextPiece {
  int start = 0;
  int end = 0;
};

// Characters are grapheme clusters, as the caret moves over them.  Words
// run from one stop of the caret's Ctrl+Right to the next, so a word keeps
// the blanks after it, and "1,2" is three words, "1", "," and "2".  A
// sentence, a line, a paragraph and no boundary at all are the whole text.
//
// At an offset inside the text, the piece at it holds it.  At the end of the
// text there is no character, and the word, line and so on at the end are
// the last ones.  The piece before or after is the one that ends where the
// piece at the offset starts or starts where it ends.  Where there is no
// piece (nothing before the first, nothing after the last, no character at
// the end, any piece of the empty text) the answer is empty: at the start
// for before, at the end for at and after.  An offset before the text or
// past its end names no place in it: the answer is empty, at the nearest
// end of the text.
[[nodiscard]] TextPiece pieceAt(const QString& text, int offset,
                                QAccessible::TextBoundaryType unit);
[[nodiscard]] TextPiece pieceBefore(const QString& text, int offset,
                                    QAccessible::TextBoundaryType unit);
[[nodiscard]] TextPiece pieceAfter(const QString& text, int offset,
                                   QAccessible::TextBoundaryType unit);

}  // namespace ui
