// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// How assistive technology sees an edit box of the window: editable text
// whose every piece, by character, word or line, is answered at every
// offset, the end of the text and past it included.
#pragma once

namespace ui {

// Makes Qt's accessibility interface show every EditBox through the
// window's own text interface (Qt's own one for line edits can loop for
// good when asked for the word at the end of the text).  Done once per
// process, before the first box is asked for its interface; further calls
// do nothing.
void installEditBoxAccessibility();

}  // namespace ui
