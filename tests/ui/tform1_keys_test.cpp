// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Focus and keys: the first focus, Tab and Shift+Tab, selection on focus,
// the button's keys, Enter and Escape.
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/form_helpers.h"
#include "ui/auto_size_label.h"
#include "ui/edit_box.h"
#include "ui/push_button.h"
#include "ui/tform1.h"

using form_test::makeShownForm;

namespace {

// Data rows name widgets by text, because a form exists only once the test itself runs. Another
// name gives nullptr, and the tests use the result unchecked, so rows must keep to these three
// names.
QWidget* byName(TForm1& form, const QString& name) {
  if (name == QLatin1String("Edit1")) return form.Edit1;
  if (name == QLatin1String("Edit2")) return form.Edit2;
  if (name == QLatin1String("Button1")) return form.Button1;
  return nullptr;
}

// QPushButton draws itself with the default button's frame exactly while
// isDefault() holds.
bool drawnAsDefault(const PushButton& button) { return button.isDefault(); }

}  // namespace

// Each test builds its own form, so focus, text and selection never carry over from one test or
// data row to the next. Qt Test pairs a slot with the `_data` slot of the same name and runs it
// once for each row.
class TForm1KeysTest : public QObject {
  Q_OBJECT

 private slots:
  void firstFocusOnEdit1WithTextSelected();
  void tabOrder_data();
  void tabOrder();
  void editSelectsAllOnKeyboardFocus();
  void mouseClickPlacesCaret();
  void selectionHiddenWithoutFocus();
  void arrowKeysInEditMoveCaret();
  void buttonKeys_data();
  void buttonKeys();
  void enterAndEscapeInEditDoNothing_data();
  void enterAndEscapeInEditDoNothing();
  void afterMouseClickButtonKeepsFocus();
  void focusedButtonDrawnAsDefault();
  void labelsTakeNoFocus();
};

void TForm1KeysTest::firstFocusOnEdit1WithTextSelected() {
  auto form = makeShownForm();
  QVERIFY(form);
  // Nothing here has set the focus: it is the form's own doing on being shown.
  QCOMPARE(QApplication::focusWidget(), form->Edit1);
  QCOMPARE(form->Edit1->selectedText(), QStringLiteral("1"));
  // Typing replaces the "1".
  QTest::keyClicks(form->Edit1, QStringLiteral("12"));
  // Were the "1" not selected, the typed digits would join it, giving "112" with the caret at the
  // end.
  QCOMPARE(form->Edit1->text(), QStringLiteral("12"));
}

// The stops form a ring, Edit1, Edit2, Button1 and back to Edit1. The first six rows walk it once
// each way.
void TForm1KeysTest::tabOrder_data() {
  QTest::addColumn<QString>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("to");

  // A value streamed into a row must have its column's type, so keys and modifiers are cast to int
  // here and cast back in tabOrder().
  const int none = Qt::NoModifier;
  QTest::newRow("Tab Edit1") << "Edit1" << int(Qt::Key_Tab) << none << "Edit2";
  QTest::newRow("Tab Edit2") << "Edit2" << int(Qt::Key_Tab) << none << "Button1";
  QTest::newRow("Tab Button1, round") << "Button1" << int(Qt::Key_Tab) << none << "Edit1";
  // Qt reports Shift+Tab as Key_Backtab with Shift held, not as Key_Tab, so the backward rows send
  // that pair.
  QTest::newRow("Shift+Tab Edit1, round")
      << "Edit1" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "Button1";
  QTest::newRow("Shift+Tab Button1")
      << "Button1" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "Edit2";
  QTest::newRow("Shift+Tab Edit2")
      << "Edit2" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "Edit1";
  QTest::newRow("Ctrl+Tab stays") << "Edit1" << int(Qt::Key_Tab) << int(Qt::ControlModifier)
                                  << "Edit1";
  QTest::newRow("Alt+Tab stays") << "Edit2" << int(Qt::Key_Tab) << int(Qt::AltModifier) << "Edit2";
  // On the button the arrows move the focus as Tab and Shift+Tab do. In an edit box they belong to
  // the caret, so the last two rows expect no move.
  QTest::newRow("Right on button: next") << "Button1" << int(Qt::Key_Right) << none << "Edit1";
  QTest::newRow("Down on button: next") << "Button1" << int(Qt::Key_Down) << none << "Edit1";
  QTest::newRow("Left on button: back") << "Button1" << int(Qt::Key_Left) << none << "Edit2";
  QTest::newRow("Up on button: back") << "Button1" << int(Qt::Key_Up) << none << "Edit2";
  QTest::newRow("Right in edit stays") << "Edit1" << int(Qt::Key_Right) << none << "Edit1";
  QTest::newRow("Down in edit stays") << "Edit2" << int(Qt::Key_Down) << none << "Edit2";
}

void TForm1KeysTest::tabOrder() {
  QFETCH(QString, from);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, to);

  auto form = makeShownForm();
  QVERIFY(form);
  QWidget* start = byName(*form, from);
  start->setFocus(Qt::OtherFocusReason);
  // Without this check a row that expects the focus to stay could pass or fail for a reason that
  // has nothing to do with the key.
  QCOMPARE(QApplication::focusWidget(), start);
  QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(QApplication::focusWidget(), byName(*form, to));
}

void TForm1KeysTest::editSelectsAllOnKeyboardFocus() {
  auto form = makeShownForm();
  QVERIFY(form);
  form->Edit2->setText(QStringLiteral("1,2,2,3"));
  // Starts with nothing selected, so that the selection found after Tab can only come from gaining
  // the focus.
  form->Edit2->deselect();
  QTest::keyClick(form->Edit1, Qt::Key_Tab);
  QCOMPARE(form->Edit2->selectedText(), QStringLiteral("1,2,2,3"));

  // Round to Edit1 by Shift+Tab after the user moved its caret.
  form->Edit1->setText(QStringLiteral("360"));
  // setText() left Edit1 without a selection, so the one checked next has to come from this focus
  // change.
  QTest::keyClick(form->Edit2, Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(form->Edit1->selectedText(), QStringLiteral("360"));

  // Given by the program.
  form->Edit2->deselect();
  // QLineEdit by itself selects all on Tab, Backtab and shortcut focus. This reason is none of
  // those, yet the whole text must be selected here too.
  form->Edit2->setFocus(Qt::OtherFocusReason);
  QCOMPARE(form->Edit2->selectedText(), QStringLiteral("1,2,2,3"));
}

void TForm1KeysTest::mouseClickPlacesCaret() {
  auto form = makeShownForm();
  QVERIFY(form);
  form->Edit2->setText(QStringLiteral("1,2,2,2,3,3,5"));
  // Puts the caret at the far end from where the click should take it, so a click that did nothing
  // would leave 0 and fail.
  form->Edit2->setCursorPosition(0);
  // Click to the right of the text: the caret goes to its end, nothing is
  // selected.
  QTest::mouseClick(form->Edit2, Qt::LeftButton, {},
                    QPoint(form->Edit2->width() - 5, form->Edit2->height() / 2));
  QCOMPARE(QApplication::focusWidget(), form->Edit2);
  QVERIFY(!form->Edit2->hasSelectedText());
  // Seven digits and six commas make 13 characters, so 13 is the position after the last one.
  QCOMPARE(form->Edit2->cursorPosition(), 13);
}

// An edit box that has lost the focus does not show its selection (Qt drops
// it; the next focus by keyboard selects all again in any case).
void TForm1KeysTest::selectionHiddenWithoutFocus() {
  auto form = makeShownForm();
  QVERIFY(form);
  form->Edit1->setText(QStringLiteral("360"));
  form->Edit1->selectAll();
  // The pictures are compared because the selection's state alone does not tell what is drawn.
  // This one holds the focused box with all its text selected.
  const QImage focusedSelected = form->Edit1->grab().toImage();
  QTest::keyClick(form->Edit1, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form->Edit2);
  const QImage unfocused = form->Edit1->grab().toImage();
  form->Edit1->deselect();
  // Edit1 is without focus in both pictures, so a selection still drawn in the first would be the
  // difference.
  QCOMPARE(unfocused, form->Edit1->grab().toImage());
  // Keeps the comparison above from passing merely because every picture comes out the same.
  QVERIFY(unfocused != focusedSelected);
}

void TForm1KeysTest::arrowKeysInEditMoveCaret() {
  auto form = makeShownForm();
  QVERIFY(form);
  form->Edit1->setText(QStringLiteral("360"));
  // Position 1 of "360" leaves room on both sides, so each key can move the caret. Up steps back
  // like Left and Down steps on like Right: 1, 2, 1, 2, 1.
  form->Edit1->setCursorPosition(1);
  QTest::keyClick(form->Edit1, Qt::Key_Right);
  QCOMPARE(form->Edit1->cursorPosition(), 2);
  QTest::keyClick(form->Edit1, Qt::Key_Up);
  QCOMPARE(form->Edit1->cursorPosition(), 1);
  QTest::keyClick(form->Edit1, Qt::Key_Down);
  QCOMPARE(form->Edit1->cursorPosition(), 2);
  QTest::keyClick(form->Edit1, Qt::Key_Left);
  QCOMPARE(form->Edit1->cursorPosition(), 1);
}

void TForm1KeysTest::buttonKeys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("presses");

  QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
  QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
  // The keypad's Enter carries KeypadModifier, which must not count as a held modifier the way
  // Shift, Ctrl and Alt do below.
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
  QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
  QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
  QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
  QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

void TForm1KeysTest::buttonKeys() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, presses);

  auto form = makeShownForm();
  QVERIFY(form);
  form->Edit1->setText(QStringLiteral("12"));
  form->Button1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->Button1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  // The press is judged by its result: 12 gives 1 and its prime factors 2, 2, 3. Without a press
  // Edit2 still holds the "1" it started with.
  QCOMPARE(form->Edit2->text(), presses ? QStringLiteral("1,2,2,3") : QStringLiteral("1"));
  // Matters most for Escape, which would close an ordinary Qt dialog.
  QVERIFY(form->isVisible());
  QCOMPARE(QApplication::focusWidget(), form->Button1);
}

void TForm1KeysTest::enterAndEscapeInEditDoNothing_data() {
  QTest::addColumn<QString>("edit");
  QTest::addColumn<int>("key");
  QTest::newRow("Return in Edit1") << "Edit1" << int(Qt::Key_Return);
  QTest::newRow("Enter in Edit1") << "Edit1" << int(Qt::Key_Enter);
  QTest::newRow("Return in Edit2") << "Edit2" << int(Qt::Key_Return);
  QTest::newRow("Escape in Edit1") << "Edit1" << int(Qt::Key_Escape);
  QTest::newRow("Escape in Edit2") << "Edit2" << int(Qt::Key_Escape);
}

void TForm1KeysTest::enterAndEscapeInEditDoNothing() {
  QFETCH(QString, edit);
  QFETCH(int, key);

  auto form = makeShownForm();
  QVERIFY(form);
  // With 12 waiting, an unwanted press would show, since Edit2 would change from "1" to "1,2,2,3".
  form->Edit1->setText(QStringLiteral("12"));
  // Counts clicks as well as checking the text, so a press is noticed even if it leaves the result
  // as it was.
  QSignalSpy clicks(form->Button1, &QPushButton::clicked);
  QWidget* box = byName(*form, edit);
  box->setFocus(Qt::TabFocusReason);
  QTest::keyClick(box, Qt::Key(key));
  // In a Qt dialog Return can press the default button from an edit box. Here it must not reach
  // Button1.
  QCOMPARE(clicks.count(), 0);
  QCOMPARE(form->Edit2->text(), QStringLiteral("1"));
  QVERIFY(form->isVisible());
  QCOMPARE(QApplication::focusWidget(), box);
}

// After a mouse click the button keeps the focus: Enter and Space run the
// command again, and Tab goes on to Edit1 with its text selected.
void TForm1KeysTest::afterMouseClickButtonKeepsFocus() {
  auto form = makeShownForm();
  QVERIFY(form);
  form->Edit1->setText(QStringLiteral("12"));
  QSignalSpy clicks(form->Button1, &QPushButton::clicked);
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), form->Button1);
  QTest::keyClick(form->Button1, Qt::Key_Return);
  QTest::keyClick(form->Button1, Qt::Key_Space);
  // One click each from the mouse, Return and Space. Space clicks on release, which keyClick()
  // sends along with the press.
  QCOMPARE(clicks.count(), 3);
  QTest::keyClick(form->Button1, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form->Edit1);
  QCOMPARE(form->Edit1->selectedText(), QStringLiteral("12"));
}

void TForm1KeysTest::focusedButtonDrawnAsDefault() {
  auto form = makeShownForm();
  QVERIFY(form);
  // The default state has to follow the focus both ways: off while Edit1 has it, on when the
  // button gains it, off again after Tab.
  QVERIFY(!drawnAsDefault(*form->Button1));
  form->Button1->setFocus(Qt::TabFocusReason);
  QVERIFY(drawnAsDefault(*form->Button1));
  QTest::keyClick(form->Button1, Qt::Key_Tab);
  QVERIFY(!drawnAsDefault(*form->Button1));
}

void TForm1KeysTest::labelsTakeNoFocus() {
  auto form = makeShownForm();
  QVERIFY(form);
  // Edit1 has the focus from the start and is checked after each click, so the first label to take
  // it ends the test.
  for (AutoSizeLabel* label : {form->Label1, form->Label2, form->Label3, form->Label4}) {
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form->Edit1);
  }
}

QTEST_MAIN(TForm1KeysTest)
#include "tform1_keys_test.moc"
