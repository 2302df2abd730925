// Code page 1251 through Qt's converters, which reach it through ICU.
#include "ui/code_page_1251.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>

namespace ui {

namespace {

constexpr const char* kCodePage = "windows-1251";

QStringEncoder makeEncoder() {
  QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
  if (!encoder.isValid()) throw std::runtime_error("no converter to code page 1251");
  return encoder;
}

QStringDecoder makeDecoder() {
  QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) throw std::runtime_error("no converter from code page 1251");
  return decoder;
}

}  // namespace

std::string toCp1251(const QString& text) {
  QStringEncoder encoder = makeEncoder();
  QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) {
    // Some character has no byte.  Which replacement the converter writes is
    // its own choice, so go again one character (or surrogate pair) at a
    // time and put "?" where a character fails.
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
      const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
      QStringEncoder single = makeEncoder();
      const QByteArray one = single.encode(text.mid(i, length));
      bytes += single.hasError() || one.size() != 1 ? QByteArray("?") : one;
      i += length;
    }
  }
  return bytes.toStdString();
}

QString fromCp1251(const std::string& text) {
  QStringDecoder decoder = makeDecoder();
  QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  // Every byte has a character here, 0x98 too (U+0098): nothing can fail.
  return decoded;
}

}  // namespace ui
