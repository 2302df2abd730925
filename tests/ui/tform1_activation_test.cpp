// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The window losing and getting back the activation: an edit box hides its
// selection while the window is inactive, and on coming back the caret and
// the selection are where the user left them.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "tests/ui/form_helpers.h"
#include "ui/edit_box.h"
#include "ui/push_button.h"
#include "ui/tform1.h"

using form_test::makeShownForm;

namespace {

// Another program's window, as far as Form1 can tell.
class OtherWindow {
 public:
  OtherWindow() {
    window_.setGeometry(900, 600, 200, 100);
    window_.show();
  }

  // Takes the activation away from the form; false if the platform did not.
  [[nodiscard]] bool activate(const QWidget& form) {
    window_.activateWindow();
    return QTest::qWaitForWindowActive(&window_) &&
           QTest::qWaitFor([&] { return !form.isActiveWindow(); });
  }

 private:
  QWidget window_;
};

// Gives the activation back to the form, as a click on its title bar or
// taskbar entry does.
bool reactivate(QWidget& form) {
  form.activateWindow();
  return QTest::qWaitForWindowActive(&form);
}

}  // namespace

class TForm1ActivationTest : public QObject {
  Q_OBJECT

 private slots:
  void selectionHiddenWhileInactive_data();
  void selectionHiddenWhileInactive();
  void comingBackKeepsCaretAndSelection_data();
  void comingBackKeepsCaretAndSelection();
  void keyboardFocusAfterComingBackSelectsAll();
};

void TForm1ActivationTest::selectionHiddenWhileInactive_data() {
  QTest::addColumn<QString>("box");
  QTest::newRow("Edit1") << "Edit1";
  QTest::newRow("Edit2") << "Edit2";
}

void TForm1ActivationTest::selectionHiddenWhileInactive() {
  QFETCH(QString, box);
  auto form = makeShownForm();
  QVERIFY(form);
  EditBox* edit = box == QLatin1String("Edit1") ? form->Edit1 : form->Edit2;
  // Focused with the selection already made, so that no caret blinks in the
  // pictures.
  form->Button1->setFocus(Qt::TabFocusReason);
  edit->setText(QStringLiteral("1,2,2,2,3,3,5"));
  edit->setSelection(2, 5);
  edit->setFocus(Qt::MouseFocusReason);
  QCOMPARE(edit->selectedText(), QStringLiteral("2,2,2"));
  const QImage active = edit->grab().toImage();

  OtherWindow other;
  QVERIFY(other.activate(*form));
  // Still selected, only not drawn.
  QCOMPARE(edit->selectedText(), QStringLiteral("2,2,2"));
  const QImage inactive = edit->grab().toImage();
  QVERIFY(inactive != active);

  QVERIFY(reactivate(*form));
  QCOMPARE(edit->selectedText(), QStringLiteral("2,2,2"));
  QCOMPARE(edit->grab().toImage(), active);

  // Drawn inactive as if nothing were selected.
  QVERIFY(other.activate(*form));
  edit->deselect();
  QCOMPARE(inactive, edit->grab().toImage());
}

void TForm1ActivationTest::comingBackKeepsCaretAndSelection_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("length");  // 0: only the caret, at start
  QTest::addColumn<int>("cursor");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("after");

  QTest::newRow("caret inside") << 2 << 0 << 2 << "7"
                                << "3670";
  QTest::newRow("caret at the start") << 0 << 0 << 0 << "7"
                                      << "7360";
  QTest::newRow("part selected forward") << 1 << 2 << 3 << "9"
                                         << "39";
  QTest::newRow("part selected backward") << 3 << -2 << 1 << "9"
                                          << "39";
}

void TForm1ActivationTest::comingBackKeepsCaretAndSelection() {
  QFETCH(int, start);
  QFETCH(int, length);
  QFETCH(int, cursor);
  QFETCH(QString, typed);
  QFETCH(QString, after);

  auto form = makeShownForm();
  QVERIFY(form);
  QCOMPARE(QApplication::focusWidget(), form->Edit1);
  form->Edit1->setText(QStringLiteral("360"));
  if (length == 0) {
    form->Edit1->setCursorPosition(start);
  } else {
    form->Edit1->setSelection(start, length);
  }
  const QString selected = form->Edit1->selectedText();

  OtherWindow other;
  QVERIFY(other.activate(*form));
  QVERIFY(reactivate(*form));

  QCOMPARE(QApplication::focusWidget(), form->Edit1);
  QCOMPARE(form->Edit1->selectedText(), selected);
  QCOMPARE(form->Edit1->cursorPosition(), cursor);
  QTest::keyClicks(form->Edit1, typed);
  QCOMPARE(form->Edit1->text(), after);
}

// Coming back is no focus change inside the window: the next Tab round to
// the box selects all as before.
void TForm1ActivationTest::keyboardFocusAfterComingBackSelectsAll() {
  auto form = makeShownForm();
  QVERIFY(form);
  form->Edit1->setText(QStringLiteral("360"));
  form->Edit1->setCursorPosition(1);
  OtherWindow other;
  QVERIFY(other.activate(*form));
  QVERIFY(reactivate(*form));
  QTest::keyClick(form->Edit1, Qt::Key_Tab);
  QTest::keyClick(form->Edit2, Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), form->Edit1);
  QCOMPARE(form->Edit1->selectedText(), QStringLiteral("360"));
}

QTEST_MAIN(TForm1ActivationTest)
#include "tform1_activation_test.moc"
