// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Fitting the layout designed at one screen resolution to another.
#pragma once

class QFont;
class QRect;

namespace ui {

// number * numerator / denominator, rounded to the nearest whole number,
// halves away from zero; denominator > 0.  Computed in 64 bits, so no
// product of two int values overflows.
int mulDiv(int number, int numerator, int denominator);

// The form's font height at screenDpi for a font of storedHeight designed at
// designDpi.  It changes only where the resolutions differ and the stored
// font is not the default one (8-point "MS Sans Serif", as high in pixels as
// 8 points at the screen's resolution); then it is storedHeight * screenDpi /
// designDpi, rounded.
int scaledFormFontHeight(int storedHeight, const QFont& storedFont, int screenDpi, int designDpi);

// A control's rectangle scaled by m / d: its left, top, right and bottom
// edges each rounded, so that equal widths may end one pixel apart.
QRect scaledRect(const QRect& rect, int m, int d);

// A font of its own (stored as a pixel height) at the screen's resolution,
// scaled by m / d in whole points; the result is a pixel height again.
int scaledOwnFontPixels(int storedHeight, int screenDpi, int m, int d);

}  // namespace ui
