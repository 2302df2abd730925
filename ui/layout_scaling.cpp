// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/layout_scaling.h"

#include <QFont>
#include <QRect>

#include <cstdint>

namespace ui {

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kDefaultFontPoints = 8;
constexpr const char* kDefaultFontFace = "MS Sans Serif";

}  // namespace

int mulDiv(int number, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{number} * numerator;
  const std::int64_t half = denominator / 2;
  const std::int64_t rounded =
      product >= 0 ? (product + half) / denominator : (product - half) / denominator;
  return static_cast<int>(rounded);
}

int scaledFormFontHeight(int storedHeight, const QFont& storedFont, int screenDpi, int designDpi) {
  if (screenDpi == designDpi) return storedHeight;
  const int defaultHeight = -mulDiv(kDefaultFontPoints, screenDpi, kPointsPerInch);
  const bool isDefaultFont = storedHeight == defaultHeight &&
                             storedFont.family() == QLatin1String(kDefaultFontFace) &&
                             !storedFont.bold() && !storedFont.italic() &&
                             !storedFont.underline() && !storedFont.strikeOut();
  if (isDefaultFont) return storedHeight;
  return mulDiv(storedHeight, screenDpi, designDpi);
}

QRect scaledRect(const QRect& rect, int m, int d) {
  const int left = mulDiv(rect.x(), m, d);
  const int top = mulDiv(rect.y(), m, d);
  const int right = mulDiv(rect.x() + rect.width(), m, d);
  const int bottom = mulDiv(rect.y() + rect.height(), m, d);
  return {left, top, right - left, bottom - top};
}

int scaledOwnFontPixels(int storedHeight, int screenDpi, int m, int d) {
  const int pixels = storedHeight < 0 ? -storedHeight : storedHeight;
  const int points = mulDiv(pixels, kPointsPerInch, screenDpi);
  const int scaledPoints = mulDiv(points, m, d);
  return mulDiv(scaledPoints, screenDpi, kPointsPerInch);
}

}  // namespace ui
