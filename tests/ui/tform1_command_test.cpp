// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// A click runs the factor command on the window's own three text fields;
// the message line sizes itself to every message; a write of an equal text
// changes nothing.
#include <QEvent>
#include <QFontMetrics>
#include <QTest>
#include <QtMath>

#include <string>

#include "tests/ui/form_helpers.h"
#include "ui/auto_size_label.h"
#include "ui/edit_box.h"
#include "ui/push_button.h"
#include "ui/tform1.h"

using form_test::makeShownForm;

namespace {

// Counts the events by which a widget is resized or repainted.
class ChangeCounter : public QObject {
 public:
  explicit ChangeCounter(QWidget& widget) { widget.installEventFilter(this); }
  int resizes = 0;
  int repaints = 0;
  void reset() { resizes = repaints = 0; }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Resize) ++resizes;
    if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) ++repaints;
    return false;
  }
};

const QString kLongNumber = QString::fromUtf8("длинное число");
const QString kBadNumber = QString::fromUtf8("неправильное число");

}  // namespace

class TForm1CommandTest : public QObject {
  Q_OBJECT

 private slots:
  void clickRunsCommand_data();
  void clickRunsCommand();
  void longResultShownFromItsStart();
  void mnogitelIsTheDivisorSearch();
  void messageLineFollowsMessages();
  void labelMeasuresCaptionAsDrawn_data();
  void labelMeasuresCaptionAsDrawn();
  void equalWriteChangesNothing();
  void textsCrossInCodePage1251();
};

void TForm1CommandTest::clickRunsCommand_data() {
  QTest::addColumn<QString>("typedInput");
  QTest::addColumn<QString>("typedOutput");  // empty: Edit2 is left as it is
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("output");
  QTest::addColumn<QString>("message");

  QTest::newRow("12") << "12"
                      << ""
                      << "12"
                      << "1,2,2,3"
                      << "";
  QTest::newRow("360") << "360"
                       << ""
                       << "360"
                       << "1,2,2,2,3,3,5"
                       << "";
  QTest::newRow("1") << "1"
                     << ""
                     << "1"
                     << "1"
                     << "";
  QTest::newRow("0: message, output kept") << "0"
                                           << ""
                                           << "1"
                                           << "1" << kBadNumber;
  QTest::newRow("letters") << "abc"
                           << ""
                           << "1"
                           << "1" << kBadNumber;
  QTest::newRow("20 characters") << "12345678901234567890"
                                 << ""
                                 << "1"
                                 << "1" << kLongNumber;
  QTest::newRow("typed into Edit2, replaced") << "7"
                                              << "my notes"
                                              << "7"
                                              << "1,7"
                                              << "";
  QTest::newRow("typed into Edit2, kept on a message") << "-5"
                                                       << "my notes"
                                                       << "1"
                                                       << "my notes" << kBadNumber;
}

// As a user would: type over the selected "1", perhaps type into the output
// box, click the button.
void TForm1CommandTest::clickRunsCommand() {
  QFETCH(QString, typedInput);
  QFETCH(QString, typedOutput);
  QFETCH(QString, input);
  QFETCH(QString, output);
  QFETCH(QString, message);

  auto form = makeShownForm();
  QVERIFY(form);
  QVERIFY(form->Edit1->hasFocus());
  QTest::keyClicks(form->Edit1, typedInput);
  if (!typedOutput.isEmpty()) {
    QTest::keyClick(form->Edit1, Qt::Key_Tab);  // selects all of Edit2
    QTest::keyClicks(form->Edit2, typedOutput);
    QCOMPARE(form->Edit2->text(), typedOutput);
  }
  QTest::mouseClick(form->Button1, Qt::LeftButton);

  QCOMPARE(form->Edit1->text(), input);
  QCOMPARE(form->Edit2->text(), output);
  QCOMPARE(form->Label3->text(), message);
  QVERIFY(form->Button1->hasFocus());
}

// 2^62 gives 125 characters, far more than the box is wide: the box shows
// the list from its "1," on, as a box does after its text is set.
void TForm1CommandTest::longResultShownFromItsStart() {
  auto form = makeShownForm();
  QVERIFY(form);
  QTest::keyClicks(form->Edit1, QStringLiteral("4611686018427387904"));
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EditBox& box = *form->Edit2;
  QString expected = QStringLiteral("1");
  for (int i = 0; i < 62; ++i) expected += QStringLiteral(",2");
  QCOMPARE(box.text(), expected);
  QCOMPARE(box.cursorPosition(), 0);

  // The left end of the box shows what a box holding only the first
  // factors shows there.
  const QFontMetrics metrics(box.font());
  QVERIFY(metrics.horizontalAdvance(expected) > box.width());
  const QRect start(0, 0, metrics.horizontalAdvance(QStringLiteral("1,2,2")), box.height());
  const QImage shown = box.grab(start).toImage();
  box.setText(expected.left(9));
  box.setCursorPosition(0);
  QCOMPARE(shown, box.grab(start).toImage());
}

void TForm1CommandTest::mnogitelIsTheDivisorSearch() {
  auto form = form_test::makeForm();
  std::int64_t d = 0;
  std::int64_t q = 0;
  form->mnogitel(360, d, q);
  QCOMPARE(d, std::int64_t{2});
  QCOMPARE(q, std::int64_t{180});
  form->mnogitel(1000000000000000003, d, q);
  QCOMPARE(d, std::int64_t{1000000000000000003});
  QCOMPARE(q, std::int64_t{1});
}

// The message line widens to the message at once, left edge fixed, and
// narrows to one blank again when the next run clears it.
void TForm1CommandTest::messageLineFollowsMessages() {
  auto form = makeShownForm();
  QVERIFY(form);
  AutoSizeLabel& line = *form->Label3;
  const QFontMetricsF metrics(line.font());
  const int lineHeight = QFontMetrics(line.font()).height();
  const auto widthOf = [&](const QString& text) { return qCeil(metrics.horizontalAdvance(text)); };
  const QRect empty(48, 248, widthOf(QStringLiteral(" ")), lineHeight);
  QCOMPARE(line.geometry(), empty);

  for (const QString& message : {kLongNumber, kBadNumber}) {
    form->Edit1->setText(message == kLongNumber ? QStringLiteral("12345678901234567890")
                                                : QStringLiteral("0"));
    form->Button1Click();
    QCOMPARE(line.text(), message);
    // Sized already, before any event is handled.
    QCOMPARE(line.geometry(), QRect(48, 248, widthOf(message), lineHeight));
  }
  form->Button1Click();  // on the "1" that the message left
  QCOMPARE(line.text(), QString());
  QCOMPARE(line.geometry(), empty);
}

// "&" marks the next character as an accelerator and is not drawn; "&&"
// draws one "&".
void TForm1CommandTest::labelMeasuresCaptionAsDrawn_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("drawn");
  QTest::newRow("accelerator") << QString::fromUtf8("&Да") << QString::fromUtf8("Да");
  QTest::newRow("doubled ampersand") << "1&&2"
                                     << "1&2";
  QTest::newRow("plain") << QString::fromUtf8("делители") << QString::fromUtf8("делители");
  QTest::newRow("empty: one blank") << ""
                                    << " ";
}

void TForm1CommandTest::labelMeasuresCaptionAsDrawn() {
  QFETCH(QString, caption);
  QFETCH(QString, drawn);
  auto form = form_test::makeForm();
  AutoSizeLabel& label = *form->Label2;
  label.setText(caption);
  QCOMPARE(label.pos(), QPoint(376, 80));
  QCOMPARE(label.width(), qCeil(QFontMetricsF(label.font()).horizontalAdvance(drawn)));
  QCOMPARE(label.height(), QFontMetrics(label.font()).height());

  // A new font sizes it again at once.
  QFont larger = label.font();
  larger.setPixelSize(26);
  label.setFont(larger);
  QCOMPARE(label.width(), qCeil(QFontMetricsF(larger).horizontalAdvance(drawn)));
  QCOMPARE(label.height(), QFontMetrics(larger).height());
}

// The command clears the message line at the start of every run; while it
// is empty that write, like any equal write, must neither resize nor repaint.
void TForm1CommandTest::equalWriteChangesNothing() {
  auto form = makeShownForm();
  QVERIFY(form);
  ChangeCounter line(*form->Label3);
  ChangeCounter input(*form->Edit1);
  // Let the first paints go by: on a real desktop the window manager's
  // exposures and the activation (which selects all of Edit1) may come
  // some time after the window is shown.
  for (int i = 0; i < 20; ++i) {
    line.reset();
    QTest::qWait(100);
    if (line.repaints == 0) break;
  }
  form->Edit1->setText(QStringLiteral("12"));
  form->Edit1->setCursorPosition(1);
  QTest::qWait(50);
  line.reset();
  input.reset();
  ui::WindowTextFields& fields = form->textFields();
  fields.set_message_text(std::string());
  fields.set_input_text("12");
  QTest::qWait(50);
  QCOMPARE(line.resizes, 0);
  QCOMPARE(line.repaints, 0);
  QCOMPARE(input.resizes, 0);
  QCOMPARE(input.repaints, 0);
  QCOMPARE(form->Edit1->cursorPosition(), 1);  // a real write would move it

  // A run on a valid number writes the empty message text only: the line
  // stays untouched.
  form->Button1Click();
  QTest::qWait(50);
  QCOMPARE(form->Edit2->text(), QStringLiteral("1,2,2,3"));
  QCOMPARE(line.resizes, 0);
  QCOMPARE(line.repaints, 0);

  // A different text does change it.
  fields.set_message_text("x");
  QCOMPARE(line.resizes, 1);
  QTRY_VERIFY(line.repaints > 0);
}

// The command's texts are code page 1251 bytes; the controls hold Unicode.
void TForm1CommandTest::textsCrossInCodePage1251() {
  auto form = form_test::makeForm();
  ui::WindowTextFields& fields = form->textFields();
  // "длинное число" as the command stores it.
  const std::string message = "\xE4\xEB\xE8\xED\xED\xEE\xE5 \xF7\xE8\xF1\xEB\xEE";
  fields.set_message_text(message);
  QCOMPARE(form->Label3->text(), kLongNumber);
  QCOMPARE(fields.message_text(), message);

  form->Edit2->setText(QString::fromUtf8("числа: 1,2"));
  QCOMPARE(fields.output_text(), std::string("\xF7\xE8\xF1\xEB\xE0: 1,2"));
  form->Edit1->setText(QString::fromUtf8("12 € ✓"));  // ✓ is not in the code page
  QCOMPARE(fields.input_text(), std::string("12 \x88 ?"));
  // Each character is one, at the start too, and beyond the BMP.
  form->Edit1->setText(QString(QChar(0xFEFF)) + QString::fromUtf8("1\xF3\xA0\x80\x81"
                                                                  "2"));
  QCOMPARE(fields.input_text(), std::string("?1?2"));
}

QTEST_MAIN(TForm1CommandTest)
#include "tform1_command_test.moc"
