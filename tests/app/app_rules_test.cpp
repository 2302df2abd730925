// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The rules behind the texts that the program shows of itself: the title
// from the file name, the full stops of the two error boxes, the text of the
// start-up box.
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QtTest>

#include <new>
#include <stdexcept>

#include "app/app_title.h"
#include "app/failure_text.h"
#include "ui/eresnotfound.h"

// Tables drive nearly all of these checks: a slot whose name ends in _data fills rows, and Qt Test
// then runs the slot of the same name once per row, which fetches its columns by name and compares
// one app function's result with the expected text. The icon check has no table and reads the
// bytes of an embedded resource instead. The failure table has a std::exception_ptr column, and
// addColumn and QFETCH handle only types known to Qt's meta-type system, hence this declaration.
Q_DECLARE_METATYPE(std::exception_ptr)

class AppRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void title_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The extension goes, the first character stays and the rest is lowered: "MyTool.exe" gives
    // "MyTool", then "M" + "ytool".
    QTest::newRow("windows name") << "MyTool.exe"
                                  << "Mytool";
    // The cut is at the first dot, not the last, so "V2" goes along with the extension.
    QTest::newRow("several dots keep the first part") << "CALC.V2.EXE"
                                                      << "Calc";
    QTest::newRow("no dot: whole name") << "FACTORIZER"
                                        << "Factorizer";
    QTest::newRow("installed program") << "/usr/bin/factorizer"
                                       << "factorizer";
    QTest::newRow("backslash path") << "C:\\Program Files\\MyTool.exe"
                                    << "Mytool";
    // The directory must be removed before the dot is looked for; cutting at the first dot of the
    // whole path would leave "/opt/tool".
    QTest::newRow("dot in a directory only") << "/opt/tool.d/RUN"
                                             << "Run";
    // The last separator here is the backslash after "b". Splitting at slashes alone would leave
    // "b\Last.Exe".
    QTest::newRow("last separator of either kind") << "C:\\a/b\\Last.Exe"
                                                   << "Last";
    QTest::newRow("first character kept as it is") << "/tmp/xYZ"
                                                   << "xyz";
    // Lowering has to cover letters outside ASCII as well.
    QTest::newRow("cyrillic") << "/tmp/ПРОГРАММА.EXE"
                              << "Программа";
    // The first dot is also the first character, so nothing is left before it and there is no
    // first character to keep.
    QTest::newRow("name starting with a dot") << "/tmp/.hidden"
                                              << "";
    QTest::newRow("path ending in a separator") << "/tmp/"
                                                << "";
    QTest::newRow("empty") << ""
                           << "";
  }
  void title() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(app::applicationTitle(path), title);
  }

  // In the event loop's box "." is added after any character above 0x2E.
  void eventLoopFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Out of memory"
                            << "Out of memory.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    // This row, the hyphen and the slash pin the boundary: 0x2D and 0x2E get nothing added, 0x2F
    // is the first that does.
    QTest::newRow("full stop") << "Out of memory."
                               << "Out of memory.";
    QTest::newRow("exclamation mark") << "Stop!"
                                      << "Stop!";
    QTest::newRow("closing parenthesis") << "failed (x)"
                                         << "failed (x)";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("hyphen, 0x2D") << "a-"
                                  << "a-";
    QTest::newRow("slash, 0x2F") << "a/"
                                 << "a/.";
    QTest::newRow("colon") << "a:"
                           << "a:.";
    QTest::newRow("blank") << "a "
                           << "a ";
    QTest::newRow("cyrillic letter") << "нет памяти"
                                     << "нет памяти.";
    // With no last character to compare, nothing is added.
    QTest::newRow("empty") << ""
                           << "";
  }
  void eventLoopFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(app::withEventLoopFullStop(message), shown);
  }

  // In the start-up box "." is added unless the message already ends in one.
  void startupFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Resource TForm1 not found"
                            << "Resource TForm1 not found.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    // The two boxes differ here: the event loop's rule leaves "Stop!" alone, because "!" is 0x21,
    // while this one adds the stop.
    QTest::newRow("exclamation mark") << "Stop!"
                                      << "Stop!.";
    QTest::newRow("closing parenthesis") << "failed (x)"
                                         << "failed (x).";
    QTest::newRow("blank") << "a "
                           << "a .";
    // An empty message is the exception to the rule: it does not end in a stop, yet gets none.
    QTest::newRow("empty") << ""
                           << "";
  }
  void startupFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(app::withStartupFullStop(message), shown);
  }

  // The expected messages carry no final full stop, since adding it is left to the two functions
  // tested above.
  void failureNames_data() {
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing form description")
        << std::make_exception_ptr(EResNotFound("TForm1")) << "EResNotFound"
        << "Resource TForm1 not found";
    // The text of bad_alloc's what() is up to the standard library, so the expected message is a
    // fixed one.
    QTest::newRow("out of memory") << std::make_exception_ptr(std::bad_alloc()) << "EOutOfMemory"
                                   << "Out of memory";
    QTest::newRow("other standard exception")
        << std::make_exception_ptr(std::runtime_error("Нет ресурса")) << "Exception"
        << "Нет ресурса";
    // A thrown int has no what() to ask, so the message is empty and the class name is the general
    // one.
    QTest::newRow("not an exception class") << std::make_exception_ptr(42) << "Exception"
                                            << "";
  }
  void failureNames() {
    QFETCH(std::exception_ptr, failure);
    QFETCH(QString, className);
    QFETCH(QString, message);
    const app::FailureInfo info = app::describeFailure(failure);
    QCOMPARE(info.className, className);
    QCOMPARE(info.message, message);
  }

  // MAINICON as carried in the resources: one 32 x 32 image of 744 bytes at
  // 4 bits per pixel in the standard 16-colour palette with a 1-bit mask.
  void mainIcon() {
    QFile file(QStringLiteral(":/MAINICON"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    // The file is a 6-byte directory, one 16-byte entry and the image: 40 bytes of header, 16 * 4
    // = 64 of palette, 32 * 32 / 2 = 512 of colour and 32 * 32 / 8 = 128 of mask, 744 together. A
    // failed QCOMPARE leaves the slot, so the fixed offsets read below lie within the data.
    QCOMPARE(ico.size(), 6 + 16 + 744);
    const auto* bytes = reinterpret_cast<const uchar*>(ico.constData());
    // Offsets count from the start of the file, and the icon format is little-endian whatever the
    // host is.
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes + at); };
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes + at); };
    QCOMPARE(u16(2), 1);  // an icon, not a cursor
    QCOMPARE(u16(4), 1);  // one image
    QCOMPARE(int(bytes[6]), 32);
    QCOMPARE(int(bytes[7]), 32);
    QCOMPARE(int(bytes[8]), 16);  // colours
    QCOMPARE(u16(12), 4);         // bits per pixel
    QCOMPARE(u32(14), 744u);      // bytes of the image
    QCOMPARE(u32(18), 22u);       // where it starts
    const int image = 22;
    QCOMPARE(u32(image), 40u);      // header
    // The header gives double the height, 32 rows of colour plus 32 of mask.
    QCOMPARE(u32(image + 8), 64u);  // colour and mask, one above the other
    QCOMPARE(u16(image + 14), 4);
    // The standard palette, stored as blue, green, red, 0.
    const QList<QRgb> standard = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // The palette follows the 40-byte header, so entry i lies at 62 + 4 * i. Bytes 2, 1, 0 are
    // passed as red, green, blue, and the mask drops the opaque alpha that qRgb sets, which the
    // listed values lack.
    for (std::ptrdiff_t i = 0; i < 16; ++i) {
      const uchar* entry = bytes + image + 40 + 4 * i;
      QCOMPARE(qRgb(entry[2], entry[1], entry[0]) & 0xFFFFFF, standard[i]);
    }

    const QImage picture = QImage::fromData(ico, "ICO");
    // Data that cannot be decoded gives a null image of size 0 x 0, so this stops the slot before
    // any pixel is read.
    QCOMPARE(picture.size(), QSize(32, 32));
    QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);      // the corners show through
    QCOMPARE(qAlpha(picture.pixel(16, 16)), 255);  // the middle does not
  }

  void startupText_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("message");
    QTest::addColumn<quint64>("offset");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing form description")
        << "EResNotFound"
        << "Resource TForm1 not found" << quint64{0}
        << "Exception EResNotFound in module factorizer at 00000000.\r\n"
           "Resource TForm1 not found.\r\n";
    // 0x4a2f0 has five digits and is padded to eight. The message already ends in a stop and gets
    // no second one.
    QTest::newRow("offset in upper-case hex, message with its stop")
        << "EOutOfMemory"
        << "Out of memory." << quint64{0x4a2f0}
        << "Exception EOutOfMemory in module factorizer at 0004A2F0.\r\nOut of memory.\r\n";
    // The empty message gets no stop but keeps its line end, hence two line ends in a row.
    QTest::newRow("empty message")
        << "Exception"
        << "" << quint64{0xDEADBEEF}
        << "Exception Exception in module factorizer at DEADBEEF.\r\n\r\n";
    // Filling the text in by chained QString::arg calls could take the message's own "%1" for a
    // place marker and replace it.
    QTest::newRow("percent signs are text")
        << "Exception"
        << "%1 %2" << quint64{1}
        << "Exception Exception in module factorizer at 00000001.\r\n%1 %2.\r\n";
  }
  void startupText() {
    QFETCH(QString, className);
    QFETCH(QString, message);
    QFETCH(quint64, offset);
    QFETCH(QString, text);
    // The column is quint64 and the parameter a uintptr_t; every offset in the table fits in 32
    // bits, so the cast loses nothing even where pointers are that small.
    QCOMPARE(app::startupFailureText({className, message}, QStringLiteral("factorizer"),
                                     static_cast<std::uintptr_t>(offset)),
             text);
    QCOMPARE(app::startupFailureTitle(), QStringLiteral("Application Error"));
  }
};

// No application object is created, so the functions tested here have to work from their arguments
// alone.
QTEST_APPLESS_MAIN(AppRulesTest)
#include "app_rules_test.moc"
