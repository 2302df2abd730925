// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/stored_geometry.h"

#include <QXmlStreamReader>

#include <stdexcept>

namespace ui {

namespace {

// Reads <rect><x/><y/><width/><height/></rect>; the reader stands on <rect>.
QRect readRect(QXmlStreamReader& reader) {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  while (reader.readNextStartElement()) {
    const QString text = reader.readElementText();
    if (reader.name() == QLatin1String("x"))
      x = text.toInt();
    else if (reader.name() == QLatin1String("y"))
      y = text.toInt();
    else if (reader.name() == QLatin1String("width"))
      width = text.toInt();
    else if (reader.name() == QLatin1String("height"))
      height = text.toInt();
  }
  return {x, y, width, height};
}

}  // namespace

QRect storedWindowGeometry(const QByteArray& description) {
  QXmlStreamReader reader(description);
  // <ui> <widget> <property name="geometry"> <rect>: the top-level widget's
  // own properties come before its children.
  if (reader.readNextStartElement() && reader.name() == QLatin1String("ui")) {
    while (reader.readNextStartElement()) {
      if (reader.name() != QLatin1String("widget")) {
        reader.skipCurrentElement();
        continue;
      }
      while (reader.readNextStartElement()) {
        const bool isGeometry =
            reader.name() == QLatin1String("property") &&
            reader.attributes().value(QLatin1String("name")) == QLatin1String("geometry");
        if (isGeometry && reader.readNextStartElement() && reader.name() == QLatin1String("rect")) {
          return readRect(reader);
        }
        reader.skipCurrentElement();
      }
      break;
    }
  }
  throw std::runtime_error("the form description stores no geometry for the window");
}

}  // namespace ui
