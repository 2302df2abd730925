// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The window as read from its form description: controls, places, texts,
// fonts, colours, the binding of fields and of the click, and a missing or
// broken description.
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTranslator>
#include <QtMath>

#include <stdexcept>

#include "tests/ui/form_helpers.h"
#include "ui/auto_size_label.h"
#include "ui/edit_box.h"
#include "ui/eresnotfound.h"
#include "ui/push_button.h"
#include "ui/tform1.h"

using form_test::editedDescription;
using form_test::makeForm;
using form_test::makeShownForm;

namespace {

QWidget* control(TForm1& form, const QString& name) {
  const QList<QWidget*> all{form.Edit1,   form.Edit2,  form.Label1, form.Label2,
                            form.Button1, form.Label3, form.Label4};
  for (QWidget* widget : all) {
    if (widget != nullptr && widget->objectName() == name) return widget;
  }
  return nullptr;
}

// The caption's size as one line in the label's font, whole pixels that
// hold the text; a blank for none.
QSize captionSize(const AutoSizeLabel& label) {
  const QFontMetricsF metrics(label.font());
  const QString text = label.text().isEmpty() ? QStringLiteral(" ") : label.text();
  return {qCeil(metrics.horizontalAdvance(text)), QFontMetrics(label.font()).height()};
}

// Translates every text there is.
class EverythingTranslator final : public QTranslator {
 public:
  [[nodiscard]] bool isEmpty() const override { return false; }
  [[nodiscard]] QString translate(const char* /*context*/, const char* /*sourceText*/,
                                  const char* /*disambiguation*/, int /*n*/) const override {
    return QStringLiteral("translated");
  }
};

}  // namespace

class TForm1BuildTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsAsStored_data();
  void controlsAsStored();
  void captionsNotTranslated();
  void fieldsBoundByName();
  void slotsFoundByName();
  void clickBoundByStoredConnection();
  void clickWithoutStoredConnectionDoesNothing();
  void windowAtStoredOuterPlace();
  void colours();
  void scrollBarsWhenSmallerThanControls();
  void missingDescription_data();
  void missingDescription();
  void descriptionWithoutControl();
};

// Positions at 120 pixels per inch are the stored ones; labels take the size
// of their captions, edit boxes the height of their font.
void TForm1BuildTest::controlsAsStored_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("stored");  // a width or height of 0: the control's own
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("fontPixels");

  QTest::newRow("Label1") << "Label1" << QRect(48, 80, 0, 0) << QString::fromUtf8("введите число")
                          << 13;
  QTest::newRow("Label2") << "Label2" << QRect(376, 80, 0, 0)
                          << QString::fromUtf8("делители числа.") << 13;
  QTest::newRow("Label3") << "Label3" << QRect(48, 248, 0, 0) << QString() << 13;
  QTest::newRow("Label4") << "Label4" << QRect(48, 16, 0, 0)
                          << QString::fromUtf8("Разложение числа на множители") << 37;
  QTest::newRow("Edit1") << "Edit1" << QRect(48, 120, 273, 0) << "1" << 13;
  QTest::newRow("Edit2") << "Edit2" << QRect(376, 120, 273, 0) << "1" << 13;
  QTest::newRow("Button1") << "Button1" << QRect(48, 200, 65, 25) << "Button1" << 13;
}

void TForm1BuildTest::controlsAsStored() {
  QFETCH(QString, name);
  QFETCH(QRect, stored);
  QFETCH(QString, text);
  QFETCH(int, fontPixels);

  auto form = makeForm();
  QWidget* widget = control(*form, name);
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->pos(), stored.topLeft());
  QCOMPARE(widget->font().pixelSize(), fontPixels);
  QCOMPARE(QFontInfo(widget->font()).pixelSize(), fontPixels);
  QVERIFY(!widget->font().bold());
  QVERIFY(!widget->font().italic());
  QVERIFY(!widget->font().underline());
  QVERIFY(!widget->font().strikeOut());

  if (auto* label = qobject_cast<AutoSizeLabel*>(widget)) {
    QCOMPARE(label->text(), text);
    QCOMPARE(label->size(), captionSize(*label));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
  } else if (auto* box = qobject_cast<EditBox*>(widget)) {
    QCOMPARE(box->text(), text);
    QCOMPARE(box->width(), stored.width());
    QCOMPARE(box->height(), QFontMetrics(box->font()).height() + 8);
    QVERIFY(!box->isReadOnly());
    QCOMPARE(box->maxLength(), 32767);  // Qt's largest: no limit in practice
  } else {
    auto* button = qobject_cast<PushButton*>(widget);
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->size(), stored.size());
  }
}

// A translation installed for Qt's own texts leaves the window's captions
// as the description stores them.
void TForm1BuildTest::captionsNotTranslated() {
  EverythingTranslator translator;
  QVERIFY(QCoreApplication::installTranslator(&translator));
  auto form = makeForm();
  QCoreApplication::removeTranslator(&translator);
  QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
  QCOMPARE(form->Label1->text(), QString::fromUtf8("введите число"));
  QCOMPARE(form->Label4->text(), QString::fromUtf8("Разложение числа на множители"));
  QCOMPARE(form->Button1->text(), QStringLiteral("Button1"));
  QCOMPARE(form->Edit1->text(), QStringLiteral("1"));
}

void TForm1BuildTest::fieldsBoundByName() {
  const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
  auto form = makeForm();
  // The description's top-level widget is this window itself, not a second
  // one made by the loader: its name and caption are on it.
  QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore + 1);
  QCOMPARE(form->objectName(), QStringLiteral("Form1"));
  QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
  const QList<QPair<QWidget*, QString>> fields{{form->Edit1, "Edit1"},     {form->Edit2, "Edit2"},
                                               {form->Label1, "Label1"},   {form->Label2, "Label2"},
                                               {form->Button1, "Button1"}, {form->Label3, "Label3"},
                                               {form->Label4, "Label4"}};
  for (const auto& [widget, name] : fields) {
    QVERIFY2(widget != nullptr, qPrintable(name));
    QCOMPARE(widget->objectName(), name);
    // Owned by the window and shown on it.
    QVERIFY(form->isAncestorOf(widget));
  }
  // Seven controls and no others of the window's own classes.
  QCOMPARE(form->findChildren<AutoSizeLabel*>().size(), 4);
  QCOMPARE(form->findChildren<EditBox*>().size(), 2);
  QCOMPARE(form->findChildren<PushButton*>().size(), 1);
}

// The stored connection names its handler; the loader finds it among the
// class's slots, which are declared in this order.
void TForm1BuildTest::slotsFoundByName() {
  const QMetaObject& meta = TForm1::staticMetaObject;
  const int search = meta.indexOfSlot("mnogitel(std::int64_t,std::int64_t&,std::int64_t&)");
  const int click = meta.indexOfSlot("Button1Click()");
  QVERIFY(search >= meta.methodOffset());
  QVERIFY(click > search);
  QVERIFY(form_test::storedDescription().contains("<slot>Button1Click()</slot>"));
}

// The click reaches Button1Click through the connection in the description.
void TForm1BuildTest::clickBoundByStoredConnection() {
  auto form = makeShownForm();
  QVERIFY(form);
  form->Edit1->setText(QStringLiteral("12"));
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  QCOMPARE(form->Edit2->text(), QStringLiteral("1,2,2,3"));
}

// Without the stored connection a click runs nothing: the binding is data.
void TForm1BuildTest::clickWithoutStoredConnectionDoesNothing() {
  const auto file =
      editedDescription("<slot>Button1Click()</slot>", "<slot>NoSuchHandler()</slot>");
  TForm1Options options;
  options.resource = file->fileName();
  options.logicalDpi = form_test::kDesignDpi;
  TForm1 form(options);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.Edit1->setText(QStringLiteral("12"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QCOMPARE(form.Edit2->text(), QStringLiteral("1"));
}

// The stored 192, 161, 696 x 480 is the outer rectangle; the offscreen
// platform draws no frame, so there it is also the widget's.
void TForm1BuildTest::windowAtStoredOuterPlace() {
  for (const double dpi : {96.0, 120.0}) {
    auto form = makeShownForm(dpi);
    QVERIFY(form);
    QCOMPARE(form->frameGeometry(), QRect(192, 161, 696, 480));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->windowState(), Qt::WindowNoState);
    QVERIFY(form->minimumSize().width() < 696 && form->maximumSize().width() > 696);  // sizeable
  }
}

void TForm1BuildTest::colours() {
  auto form = makeShownForm();
  QVERIFY(form);
  const QPalette system = QGuiApplication::palette();
  const QImage picture = form->grab().toImage();
  const auto pixelAt = [&](QWidget* widget, QPoint offset) {
    return picture.pixelColor(widget->mapTo(form.get(), offset));
  };
  const QColor buttonFace = system.color(QPalette::Button);
  const QColor skyBlue(166, 202, 240);

  // The client area and the labels without a colour of their own: button face.
  QCOMPARE(picture.pixelColor(5, 5), buttonFace);
  // Near the far corner of the client area, whose size a window frame may
  // take from the stored outer size.
  QCOMPARE(picture.pixelColor(picture.width() - 5, picture.height() - 5), buttonFace);
  QCOMPARE(pixelAt(form->Label1, {0, 0}), buttonFace);
  // Label4 is an opaque sky-blue band exactly as large as its text.
  QCOMPARE(pixelAt(form->Label4, {0, 0}), skyBlue);
  QCOMPARE(pixelAt(form->Label4, {form->Label4->width() - 1, form->Label4->height() - 1}), skyBlue);
  QCOMPARE(pixelAt(form->Label4, {form->Label4->width(), 0}), buttonFace);
  QCOMPARE(pixelAt(form->Label4, {0, form->Label4->height()}), buttonFace);
  // Text in the window's text colour, edit boxes on the window background.
  QCOMPARE(form->Label1->palette().color(QPalette::WindowText), system.color(QPalette::WindowText));
  QCOMPARE(form->Label4->palette().color(QPalette::WindowText), system.color(QPalette::WindowText));
  QCOMPARE(form->Edit1->palette().color(QPalette::Base), system.color(QPalette::Base));
  QCOMPARE(form->Edit1->palette().color(QPalette::Text), system.color(QPalette::WindowText));
}

// Controls keep their places when the window is made smaller; scroll bars
// reach the rest.
void TForm1BuildTest::scrollBarsWhenSmallerThanControls() {
  auto form = makeShownForm();
  QVERIFY(form);
  auto* area = form->findChild<QScrollArea*>();
  QVERIFY(area != nullptr);
  QVERIFY(!area->horizontalScrollBar()->isVisible());
  QVERIFY(!area->verticalScrollBar()->isVisible());

  form->resize(300, 150);
  QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
  QVERIFY(area->verticalScrollBar()->isVisible());
  QCOMPARE(form->Edit2->pos(), QPoint(376, 120));
  QCOMPARE(form->Edit2->width(), 273);
  // The far edge of the controls can be scrolled to.
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  QVERIFY(form->Edit2->mapTo(area->viewport(), QPoint(273, 0)).x() <= area->viewport()->width());

  form->resize(696, 480);
  QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
}

void TForm1BuildTest::missingDescription_data() {
  QTest::addColumn<QString>("resource");
  QTest::newRow("no such resource") << ":/NO_SUCH_FORM";
  QTest::newRow("no such file") << "/nonexistent/TFORM1";
}

void TForm1BuildTest::missingDescription() {
  QFETCH(QString, resource);
  const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
  TForm1Options options;
  options.resource = resource;
  try {
    TForm1 form(options);
    QFAIL("a window was made without its description");
  } catch (const EResNotFound& error) {
    QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Resource TForm1 not found"));
  }
  QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
}

// A description that lacks a control the class declares is refused.
void TForm1BuildTest::descriptionWithoutControl() {
  const auto file = editedDescription("name=\"Label3\"", "name=\"Label9\"");
  TForm1Options options;
  options.resource = file->fileName();
  QVERIFY_THROWS_EXCEPTION(std::runtime_error, TForm1{options});
}

QTEST_MAIN(TForm1BuildTest)
#include "tform1_build_test.moc"
