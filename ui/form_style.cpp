// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/form_style.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

#include <stdexcept>

namespace ui {

namespace {

// Used where the stored face is missing or is a bitmap face that cannot
// draw every size.  Its character cell at 10 and at 37 pixels is that of the
// stored face (13 and 48 pixels), so that the worked layouts hold; at 13
// pixels it is one pixel taller (17 instead of 16).  It was drawn for the
// Cyrillic alphabet.  The second face is there when the first is not.
constexpr const char* kFallbackFace = "PT Sans";
constexpr const char* kLastResortFace = "DejaVu Sans";

}  // namespace

QColor namedColour(const QString& name) {
  const QPalette system = QGuiApplication::palette();
  if (name == QLatin1String("clBtnFace")) return system.color(QPalette::Active, QPalette::Button);
  if (name == QLatin1String("clWindowText"))
    return system.color(QPalette::Active, QPalette::WindowText);
  if (name == QLatin1String("clWindow")) return system.color(QPalette::Active, QPalette::Base);
  if (name == QLatin1String("clSkyBlue")) return {166, 202, 240};
  throw std::runtime_error("unknown colour name in the form description: " + name.toStdString());
}

QString faceFor(const QString& storedFace) {
  for (const QString& face : {storedFace, QString::fromLatin1(kFallbackFace)}) {
    if (QFontDatabase::hasFamily(face) && QFontDatabase::isSmoothlyScalable(face)) return face;
  }
  return QString::fromLatin1(kLastResortFace);
}

QFont fontOfHeight(const QFont& stored, int storedHeight) {
  QFont font = stored;
  font.setFamilies({faceFor(stored.family())});
  // A negative height is the character height without internal leading,
  // which is what a pixel size sets for a scalable face.
  font.setPixelSize(storedHeight < 0 ? -storedHeight : storedHeight);
  return font;
}

}  // namespace ui
