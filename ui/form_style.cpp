#include "ui/form_style.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

#include <stdexcept>

namespace ui {

namespace {

// Used where the stored face is missing.  Its character cell at 13 and at
// 10 pixels is close to that of the stored bitmap face, and it carries the
// Cyrillic letters of the captions.
constexpr const char* kFallbackFace = "DejaVu Sans";

}  // namespace

QColor namedColour(const QString& name) {
  const QPalette system = QGuiApplication::palette();
  if (name == QLatin1String("clBtnFace")) return system.color(QPalette::Active, QPalette::Button);
  if (name == QLatin1String("clWindowText")) return system.color(QPalette::Active, QPalette::WindowText);
  if (name == QLatin1String("clWindow")) return system.color(QPalette::Active, QPalette::Base);
  if (name == QLatin1String("clSkyBlue")) return {166, 202, 240};
  throw std::runtime_error("unknown colour name in the form description: " + name.toStdString());
}

QString faceFor(const QString& storedFace) {
  if (QFontDatabase::hasFamily(storedFace)) return storedFace;
  return QString::fromLatin1(kFallbackFace);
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
