// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The conversion between the window's strings and code page 1251 bytes.
#include <QSet>
#include <QTest>

#include <string>

#include "ui/code_page_1251.h"

class CodePage1251Test : public QObject {
  Q_OBJECT

 private slots:
  void bothWays_data();
  void bothWays();
  void missingCharactersBecomeQuestionMarks_data();
  void missingCharactersBecomeQuestionMarks();
  void undefinedByte();
  void everyCharacterIsOneByte();
};

void CodePage1251Test::bothWays_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("empty") << QString() << QByteArray();
  QTest::newRow("digits") << "1,2,2,3" << QByteArray("1,2,2,3");
  QTest::newRow("message")
      << QString::fromUtf8("неправильное число")
      << QByteArray("\xED\xE5\xEF\xF0\xE0\xE2\xE8\xEB\xFC\xED\xEE\xE5 \xF7\xE8\xF1\xEB\xEE");
  QTest::newRow("capitals") << QString::fromUtf8("АЯЁ") << QByteArray("\xC0\xDF\xA8");
  QTest::newRow("euro") << QString::fromUtf8("€") << QByteArray("\x88");
  QTest::newRow("NUL kept") << QString(QChar(0)) << QByteArray(1, '\0');
}

void CodePage1251Test::bothWays() {
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  const std::string expected(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  QCOMPARE(ui::toCp1251(text), expected);
  QCOMPARE(ui::fromCp1251(expected), text);
}

void CodePage1251Test::missingCharactersBecomeQuestionMarks_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("check mark") << QString::fromUtf8("12✓") << QByteArray("12?");
  QTest::newRow("outside the BMP, one mark") << QString::fromUtf8("a😀b") << QByteArray("a?b");
  QTest::newRow("Latin with accent") << QString::fromUtf8("é1") << QByteArray("?1");
  QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "7" << QByteArray("?7");
  QTest::newRow("lone low surrogate first")
      << QString(QChar(0xDC00)) + QChar(0xD800) << QByteArray("??");
  QTest::newRow("byte-order mark first") << QString(QChar(0xFEFF)) + "12" << QByteArray("?12");
  QTest::newRow("tag character") << QString::fromUtf8(
                                        "\xF3\xA0\x80\x81"
                                        "5")
                                 << QByteArray("?5");
}

void CodePage1251Test::missingCharactersBecomeQuestionMarks() {
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  QCOMPARE(QByteArray::fromStdString(ui::toCp1251(text)), bytes);
}

// 0x98 is the one byte the code page leaves without a character: it is
// still one character, and comes back as the same byte.
void CodePage1251Test::undefinedByte() {
  const std::string bytes(
      "1\x98"
      "2");
  const QString text = ui::fromCp1251(bytes);
  QCOMPARE(text.size(), 3);
  QCOMPARE(text.at(0), QLatin1Char('1'));
  QCOMPARE(text.at(2), QLatin1Char('2'));
  QCOMPARE(ui::toCp1251(text), bytes);
}

// Every code point from U+0080 on, and every surrogate alone, is one
// character: it becomes one byte, and "?" unless the code page has it.
void CodePage1251Test::everyCharacterIsOneByte() {
  QSet<char32_t> inCodePage;
  for (int b = 0x80; b < 0x100; ++b) {
    inCodePage.insert(ui::fromCp1251(std::string(1, static_cast<char>(b))).at(0).unicode());
  }
  int wrong = 0;
  for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
    // Not QString::fromUcs4, which takes a leading U+FEFF for a byte-order mark.
    const QString text =
        c < 0x10000 ? QString(QChar(static_cast<char16_t>(c)))
                    : QString(QChar(QChar::highSurrogate(c))) + QChar(QChar::lowSurrogate(c));
    const std::string bytes = ui::toCp1251(text);
    const bool right = bytes.size() == 1 && (inCodePage.contains(c) || bytes == "?");
    if (!right && ++wrong <= 10)
      qWarning("U+%X gives %zu bytes", static_cast<unsigned>(c), bytes.size());
  }
  QCOMPARE(wrong, 0);
}

QTEST_MAIN(CodePage1251Test)
#include "code_page_1251_test.moc"
