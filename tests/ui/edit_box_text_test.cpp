// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// What assistive technology reads of the window's edit boxes through their
// text interface, the same code that Qt's AT-SPI bridge on Linux and its UI
// Automation bridge on Windows ask: every piece at every offset, the end of
// the text and past it included, one attribute run over the whole text,
// and the outcome of a run announced as a notification.
#include <QAccessible>
#include <QTest>

#include "tests/ui/form_helpers.h"
#include "ui/edit_box.h"
#include "ui/push_button.h"
#include "ui/tform1.h"

using form_test::makeForm;

namespace {

QAccessibleTextInterface* textOf(EditBox* box) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
  return accessible != nullptr ? accessible->textInterface() : nullptr;
}

enum class Kind { Before, At, After };

QString ask(QAccessibleTextInterface* text, Kind kind, int offset,
            QAccessible::TextBoundaryType unit, int* start, int* end) {
  switch (kind) {
    case Kind::Before:
      return text->textBeforeOffset(offset, unit, start, end);
    case Kind::At:
      return text->textAtOffset(offset, unit, start, end);
    case Kind::After:
      return text->textAfterOffset(offset, unit, start, end);
  }
  return {};
}

QAccessibleInterface* notificationOf(TForm1& form) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
  for (int i = 0; window != nullptr && i < window->childCount(); ++i) {
    QAccessibleInterface* child = window->child(i);
    if (child != nullptr && child->role() == QAccessible::Notification) return child;
  }
  return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(Kind)

class EditBoxTextTest : public QObject {
  Q_OBJECT

 private slots:
  void pieces_data();
  void pieces();
  void everyOffsetAnswered_data();
  void everyOffsetAnswered();
  void wordsAreCaretStops_data();
  void wordsAreCaretStops();
  void oneAttributeRun_data();
  void oneAttributeRun();
  void outcomeAnnounced_data();
  void outcomeAnnounced();
};

void EditBoxTextTest::pieces_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<int>("offset");
  QTest::addColumn<int>("unit");
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("end");
  const int c = QAccessible::CharBoundary;
  const int w = QAccessible::WordBoundary;
  const int l = QAccessible::LineBoundary;
  const int s = QAccessible::SentenceBoundary;
  // The word at the end of the text, which Qt's own interface never answers.
  QTest::newRow("word at the end of 1") << "1" << Kind::At << 1 << w << 0 << 1;
  QTest::newRow("word at the end of 360") << "360" << Kind::At << 3 << w << 0 << 3;
  QTest::newRow("no character at the end") << "360" << Kind::At << 3 << c << 3 << 3;
  QTest::newRow("character before the end") << "360" << Kind::Before << 3 << c << 2 << 3;
  QTest::newRow("nothing after the end") << "360" << Kind::After << 3 << w << 3 << 3;
  QTest::newRow("line at the end") << "1,2,2,2,3,3,5" << Kind::At << 13 << l << 0 << 13;
  QTest::newRow("sentence inside") << "1,2,2,2,3,3,5" << Kind::At << 4 << s << 0 << 13;
  // Words are the caret's Ctrl+Right stops, with the blanks after them.
  QTest::newRow("word keeps its blank") << "360 12" << Kind::At << 1 << w << 0 << 4;
  QTest::newRow("word after 360") << "360 12" << Kind::After << 0 << w << 4 << 6;
  QTest::newRow("word before 12") << "360 12" << Kind::Before << 5 << w << 0 << 4;
  QTest::newRow("a comma is a word") << "1,2,2" << Kind::At << 1 << w << 1 << 2;
  QTest::newRow("nothing before the first") << "360 12" << Kind::Before << 2 << w << 0 << 0;
  // Outside the text: nothing, at the nearest end.
  QTest::newRow("before the text") << "360" << Kind::At << -1 << w << 0 << 0;
  QTest::newRow("past the end") << "360" << Kind::Before << 4 << l << 3 << 3;
  QTest::newRow("empty text") << "" << Kind::At << 0 << l << 0 << 0;
}

void EditBoxTextTest::pieces() {
  QFETCH(QString, text);
  QFETCH(Kind, kind);
  QFETCH(int, offset);
  QFETCH(int, unit);
  QFETCH(int, start);
  QFETCH(int, end);
  auto form = makeForm();
  form->Edit1->setText(text);
  QAccessibleTextInterface* textInterface = textOf(form->Edit1);
  QVERIFY(textInterface != nullptr);
  int gotStart = -2;
  int gotEnd = -2;
  const QString piece = ask(textInterface, kind, offset,
                            static_cast<QAccessible::TextBoundaryType>(unit), &gotStart, &gotEnd);
  QCOMPARE(gotStart, start);
  QCOMPARE(gotEnd, end);
  QCOMPARE(piece, text.mid(start, end - start));
}

void EditBoxTextTest::everyOffsetAnswered_data() {
  QTest::addColumn<QString>("text");
  for (const char* text : {"", "1", "360", "1,2,2,2,3,3,5", " -$1F, 12 345 words"}) {
    QTest::newRow(text) << QString::fromUtf8(text);
  }
}

// Every question has an answer inside the text; the pieces at the offsets
// follow one another without a gap and hold their offsets.
void EditBoxTextTest::everyOffsetAnswered() {
  QFETCH(QString, text);
  auto form = makeForm();
  form->Edit2->setText(text);
  QAccessibleTextInterface* textInterface = textOf(form->Edit2);
  QVERIFY(textInterface != nullptr);
  const int n = static_cast<int>(text.size());
  for (auto unit :
       {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
    int covered = 0;
    for (int offset = -1; offset <= n + 1; ++offset) {
      for (Kind kind : {Kind::Before, Kind::At, Kind::After}) {
        int start = -2;
        int end = -2;
        const QString piece = ask(textInterface, kind, offset, unit, &start, &end);
        QVERIFY2(0 <= start && start <= end && end <= n,
                 qPrintable(QStringLiteral("unit %1 offset %2: %3-%4")
                                .arg(unit)
                                .arg(offset)
                                .arg(start)
                                .arg(end)));
        QCOMPARE(piece, text.mid(start, end - start));
        if (kind == Kind::At && offset >= 0 && offset < n) {
          QVERIFY(start <= offset && offset < end);
          QVERIFY(start <= covered);
          covered = end;
        }
      }
    }
    QCOMPARE(covered, n);
  }
}

void EditBoxTextTest::wordsAreCaretStops_data() {
  QTest::addColumn<QString>("text");
  for (const char* text : {"360 12 7", "1,2,2,2,3,3,5", "  -$1F,  x", "число 12"}) {
    QTest::newRow(text) << QString::fromUtf8(text);
  }
}

// A word starts where Ctrl+Right puts the caret, so that a screen reader
// reading the word at the caret after Ctrl+Right reads the word it is at.
void EditBoxTextTest::wordsAreCaretStops() {
  QFETCH(QString, text);
  auto form = makeForm();
  EditBox* box = form->Edit1;
  box->setText(text);
  box->setCursorPosition(0);
  QAccessibleTextInterface* textInterface = textOf(box);
  QVERIFY(textInterface != nullptr);
  int offset = 0;
  while (offset < text.size()) {
    int start = -2;
    int end = -2;
    textInterface->textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(start, offset);
    QTest::keyClick(box, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(box->cursorPosition(), end);
    offset = end;
  }
}

void EditBoxTextTest::oneAttributeRun_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << QString();
  QTest::newRow("1") << QStringLiteral("1");
  QTest::newRow("result") << QStringLiteral("1,2,2,2,3,3,5");
}

// One run from the start to the end at every offset: a reader that builds
// the line from the runs reads all of it.
void EditBoxTextTest::oneAttributeRun() {
  QFETCH(QString, text);
  auto form = makeForm();
  form->Edit1->setText(text);
  QAccessibleTextInterface* textInterface = textOf(form->Edit1);
  QVERIFY(textInterface != nullptr);
  for (int offset = 0; offset <= text.size(); ++offset) {
    int start = -2;
    int end = -2;
    QCOMPARE(textInterface->attributes(offset, &start, &end), QString());
    QCOMPARE(start, 0);
    QCOMPARE(end, static_cast<int>(text.size()));
  }
}

void EditBoxTextTest::outcomeAnnounced_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("announced");
  QTest::newRow("result") << "360" << QString::fromUtf8("делители числа. 1,2,2,2,3,3,5");
  QTest::newRow("message") << "-5" << QString::fromUtf8("неправильное число");
  QTest::newRow("20 characters") << "12345678901234567890" << QString::fromUtf8("длинное число");
}

// A notification of the window, not shown and out of the tab order, holds
// the outcome of the last run.
void EditBoxTextTest::outcomeAnnounced() {
  QFETCH(QString, input);
  QFETCH(QString, announced);
  auto form = makeForm();
  QAccessibleInterface* notification = notificationOf(*form);
  QVERIFY(notification != nullptr);
  QCOMPARE(notification->text(QAccessible::Name), QString());
  QVERIFY(notification->state().invisible);
  form->Edit1->setText(input);
  form->Button1Click();
  QCOMPARE(notification->text(QAccessible::Name), announced);
  QVERIFY(!notification->state().focusable);
}

QTEST_MAIN(EditBoxTextTest)
#include "edit_box_text_test.moc"
