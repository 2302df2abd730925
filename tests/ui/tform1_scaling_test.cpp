// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Fitting the layout to the screen's resolution.
#include <QFont>
#include <QFontMetrics>
#include <QTest>

#include "tests/ui/form_helpers.h"
#include "ui/auto_size_label.h"
#include "ui/edit_box.h"
#include "ui/layout_scaling.h"
#include "ui/push_button.h"
#include "ui/tform1.h"

class TForm1ScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void mulDivRounds_data();
  void mulDivRounds();
  void formFontHeight_data();
  void formFontHeight();
  void windowFontHeight_data();
  void windowFontHeight();
  void workedLayoutAt96_data();
  void workedLayoutAt96();
  void titleFontAt96();
  void windowNeverScaled_data();
  void windowNeverScaled();
  void nothingScaledAtDesignResolution();
};

void TForm1ScalingTest::mulDivRounds_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<int>("numerator");
  QTest::addColumn<int>("denominator");
  QTest::addColumn<int>("result");
  QTest::newRow("exact") << 48 << 13 << 16 << 39;
  QTest::newRow("half up") << 120 << 13 << 16 << 98;                          // 97.5
  QTest::newRow("below half") << 649 << 13 << 16 << 527;                      // 527.3
  QTest::newRow("negative, half away from zero") << -13 << 96 << 120 << -10;  // -10.4
  QTest::newRow("negative half") << -5 << 1 << 2 << -3;
  QTest::newRow("large, no overflow") << 2000000000 << 2000000000 << 2000000000 << 2000000000;
}

void TForm1ScalingTest::mulDivRounds() {
  QFETCH(int, number);
  QFETCH(int, numerator);
  QFETCH(int, denominator);
  QFETCH(int, result);
  QCOMPARE(ui::mulDiv(number, numerator, denominator), result);
}

void TForm1ScalingTest::formFontHeight_data() {
  QTest::addColumn<int>("dpi");
  QTest::addColumn<QString>("face");
  QTest::addColumn<int>("height");
  QTest::newRow("120: as stored") << 120 << "MS Sans Serif" << -13;
  QTest::newRow("96") << 96 << "MS Sans Serif" << -10;
  QTest::newRow("144") << 144 << "MS Sans Serif" << -16;
  // From 113 to 121 the stored font is the default font, which stays.
  QTest::newRow("113: the default font") << 113 << "MS Sans Serif" << -13;
  QTest::newRow("121: the default font") << 121 << "MS Sans Serif" << -13;
  QTest::newRow("112") << 112 << "MS Sans Serif" << -12;
  QTest::newRow("113, another face") << 113 << "PT Sans" << -12;
}

void TForm1ScalingTest::formFontHeight() {
  QFETCH(int, dpi);
  QFETCH(QString, face);
  QFETCH(int, height);
  QCOMPARE(ui::scaledFormFontHeight(-13, QFont(face), dpi, 120), height);
}

void TForm1ScalingTest::windowFontHeight_data() {
  QTest::addColumn<double>("dpi");
  QTest::addColumn<int>("pixels");
  QTest::newRow("96") << 96.0 << 10;
  QTest::newRow("113: the stored font is the default one") << 113.0 << 13;
  QTest::newRow("120") << 120.0 << 13;
  QTest::newRow("144") << 144.0 << 16;
}

// The decision is taken on the stored face name, whichever face draws it.
void TForm1ScalingTest::windowFontHeight() {
  QFETCH(double, dpi);
  QFETCH(int, pixels);
  auto form = form_test::makeForm(dpi);
  QCOMPARE(form->font().pixelSize(), pixels);
  QCOMPARE(form->Edit1->font().pixelSize(), pixels);
  QCOMPARE(form->Label3->font().pixelSize(), pixels);
}

// The worked figures, which hold where "0" measures 13 pixels in the
// 10-pixel font: so in the stored face and in the face that stands in for it.
void TForm1ScalingTest::workedLayoutAt96_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("expected");  // a width or height of 0: the control's own
  QTest::newRow("Edit1") << "Edit1" << QRect(39, 98, 222, 0);
  QTest::newRow("Edit2") << "Edit2" << QRect(306, 98, 221, 0);
  QTest::newRow("Button1") << "Button1" << QRect(39, 163, 53, 20);
  QTest::newRow("Label1") << "Label1" << QRect(39, 65, 0, 0);
  QTest::newRow("Label2") << "Label2" << QRect(306, 65, 0, 0);
  QTest::newRow("Label3") << "Label3" << QRect(39, 202, 0, 0);  // 201.5
  QTest::newRow("Label4") << "Label4" << QRect(39, 13, 0, 0);
}

void TForm1ScalingTest::workedLayoutAt96() {
  QFETCH(QString, name);
  QFETCH(QRect, expected);

  auto form = form_test::makeForm(96);
  QCOMPARE(form->font().pixelSize(), 10);
  QCOMPARE(QFontMetrics(form->font()).height(), 13);
  auto* widget = form->findChild<QWidget*>(name);
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->pos(), expected.topLeft());
  if (expected.width() != 0) QCOMPARE(widget->width(), expected.width());
  if (expected.height() != 0) QCOMPARE(widget->height(), expected.height());
  if (auto* box = qobject_cast<EditBox*>(widget)) {
    // The edit boxes keep the height that their font gives.
    QCOMPARE(box->height(), QFontMetrics(box->font()).height() + 8);
    QCOMPARE(box->font().pixelSize(), 10);
  }
  if (auto* label = qobject_cast<AutoSizeLabel*>(widget)) {
    QCOMPARE(label->size(), label->sizeHint());
  }
}

// 37 pixels are 28 points at 96 pixels per inch, scaled by 13/16 to 23
// points, which are 31 pixels.
void TForm1ScalingTest::titleFontAt96() {
  auto form = form_test::makeForm(96);
  QCOMPARE(form->Label4->font().pixelSize(), 31);
  QCOMPARE(ui::scaledOwnFontPixels(-37, 96, 13, 16), 31);
  QCOMPARE(ui::scaledOwnFontPixels(-37, 120, 16, 16), 37);
}

void TForm1ScalingTest::windowNeverScaled_data() {
  QTest::addColumn<double>("dpi");
  QTest::newRow("96") << 96.0;
  QTest::newRow("144") << 144.0;
  QTest::newRow("192") << 192.0;
}

void TForm1ScalingTest::windowNeverScaled() {
  QFETCH(double, dpi);
  auto form = form_test::makeShownForm(dpi);
  QVERIFY(form);
  QCOMPARE(form->frameGeometry(), QRect(192, 161, 696, 480));
}

void TForm1ScalingTest::nothingScaledAtDesignResolution() {
  auto form = form_test::makeForm(120);
  QCOMPARE(form->font().pixelSize(), 13);
  QCOMPARE(form->Label4->font().pixelSize(), 37);
  QCOMPARE(form->Edit2->geometry().topLeft(), QPoint(376, 120));
  QCOMPARE(form->Edit2->width(), 273);
  QCOMPARE(form->Button1->geometry(), QRect(48, 200, 65, 25));
}

QTEST_MAIN(TForm1ScalingTest)
#include "tform1_scaling_test.moc"
