// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Colours and fonts named in the form description.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace ui {

// The colour of a name stored in the description: clBtnFace, clWindowText
// and clWindow are the system palette's button face, window text and base;
// clSkyBlue is red 166, green 202, blue 240.  Throws std::runtime_error for
// any other name.
QColor namedColour(const QString& name);

// The face that draws a stored face name: the name itself where the system
// has it, otherwise a sans-serif face of the same pixel heights.
QString faceFor(const QString& storedFace);

// The stored font at a character height of pixelHeight pixels, not counting
// internal leading (the stored height is negative, as in the description).
QFont fontOfHeight(const QFont& stored, int storedHeight);

}  // namespace ui
