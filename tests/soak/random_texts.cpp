// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "tests/soak/random_texts.h"

#include <array>

namespace soak {

namespace {

const std::array<QString, 6> kPrefixes = {QStringLiteral("$"),  QStringLiteral("x"),
                                          QStringLiteral("X"),  QStringLiteral("0x"),
                                          QStringLiteral("0X"), QStringLiteral("$0")};

// Cyrillic letters (х and с look like Latin x and c), Latin letters and
// characters that code page 1251 has no byte for.
const QString kOtherCharacters = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВХСЕхсе") +
                                 QStringLiteral("abcdefgxyzXG") +
                                 QString::fromUtf8("中€№—¤✓\u00A0\t.,;");

}  // namespace

QString RandomTexts::next() {
  switch (below(5)) {
    case 0:
      return decimal();
    case 1:
      return hexadecimal();
    case 2:
      return noNumber();
    case 3:
      return tooLong();
    default:
      return cyrillic();
  }
}

QString RandomTexts::decimal() {
  // A value of 1 to 63 bits, so that small and huge numbers are both common.
  const auto bits = static_cast<unsigned>(below(63) + 1);
  const std::uint64_t value = random_() >> (64U - bits);
  return decoration(QString::number(value));
}

QString RandomTexts::hexadecimal() {
  const auto bits = static_cast<unsigned>(below(64) + 1);
  const std::uint64_t value = random_() >> (64U - bits);
  QString digits = QString::number(value, 16);
  if (below(2) == 0) digits = digits.toUpper();
  return decoration(kPrefixes.at(below(kPrefixes.size())) + digits);
}

QString RandomTexts::noNumber() {
  static const std::array<QString, 12> kTexts = {QString(),
                                                 QStringLiteral("0"),
                                                 QStringLiteral("-5"),
                                                 QStringLiteral("   "),
                                                 QStringLiteral("-"),
                                                 QStringLiteral("+-5"),
                                                 QStringLiteral("abc"),
                                                 QStringLiteral("$"),
                                                 QStringLiteral("0xG"),
                                                 QStringLiteral("\t12"),
                                                 QStringLiteral("- 5"),
                                                 QStringLiteral("$FFFFFFFFFFFFFFFF")};
  return kTexts.at(below(kTexts.size()));
}

QString RandomTexts::tooLong() {
  const auto length = static_cast<int>(20 + below(60));
  QString text;
  for (int i = 0; i < length; ++i) {
    text += QChar(below(8) == 0 ? u' ' : static_cast<char16_t>(u'0' + below(10)));
  }
  return text;
}

QString RandomTexts::cyrillic() {
  const auto length = static_cast<int>(below(26));
  QString text = below(2) == 0 ? QString::number(below(100000)) : QString();
  while (text.size() < length) {
    text += below(3) == 0 ? QChar(static_cast<char16_t>(u'0' + below(10)))
                          : kOtherCharacters.at(static_cast<qsizetype>(
                                below(static_cast<std::uint64_t>(kOtherCharacters.size()))));
  }
  return text;
}

// Leading blanks, a sign and something after the digits, each now and then.
QString RandomTexts::decoration(const QString& number) {
  QString text = number;
  if (below(4) == 0) text = QString(static_cast<qsizetype>(below(4)), u' ') + text;
  switch (below(6)) {
    case 0:
      text = QStringLiteral("-") + text;
      break;
    case 1:
      text = QStringLiteral("+") + text;
      break;
    default:
      break;
  }
  if (below(4) == 0) text += QStringLiteral(" 77abc").left(static_cast<qsizetype>(below(6)) + 1);
  return text;
}

}  // namespace soak
