// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// What assistive technology learns of the window through Qt's accessibility
// interface: the edit boxes named after their labels, the labels' captions,
// and a new message in Label3 told as a change of its name.
#include <QAccessible>
#include <QAccessibleBridge>
#include <QGuiApplication>
#include <QTest>
#include <QtPlugin>

#include <vector>

#include "tests/ui/form_helpers.h"
#include "ui/auto_size_label.h"
#include "ui/edit_box.h"
#include "ui/push_button.h"
#include "ui/tform1.h"

using form_test::makeForm;
using form_test::makeShownForm;

namespace {

const QString kBadNumber = QString::fromUtf8("неправильное число");
const QString kLongNumber = QString::fromUtf8("длинное число");

QString accessibleText(QObject* object, QAccessible::Text which) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible != nullptr ? accessible->text(which) : QStringLiteral("<no interface>");
}

QAccessible::Role accessibleRole(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible != nullptr ? accessible->role() : QAccessible::NoRole;
}

// The name changes that reach assistive technology while it lives, with the
// name that the object's interface gives at that moment.  They are seen by
// an accessibility bridge, the way by which a platform's screen reader
// support hears of changes.
class NameChanges {
 public:
  NameChanges() { seen_ = this; }
  NameChanges(const NameChanges&) = delete;
  NameChanges& operator=(const NameChanges&) = delete;
  ~NameChanges() { seen_ = nullptr; }

  struct Change {
    QObject* object;
    QString name;
  };
  std::vector<Change> changes;

  static void notice(QAccessibleEvent* event) {
    if (seen_ == nullptr || event->type() != QAccessible::NameChanged) return;
    seen_->changes.push_back({event->object(), accessibleText(event->object(), QAccessible::Name)});
  }

 private:
  static inline NameChanges* seen_ = nullptr;
};

class NameChangesBridge final : public QAccessibleBridge {
 public:
  void setRootObject(QAccessibleInterface* /*root*/) override {}
  void notifyAccessibilityUpdate(QAccessibleEvent* event) override { NameChanges::notice(event); }
};

}  // namespace

// Built into this test as a static plugin, which Qt loads with the first
// accessibility update.  Qt keeps the plugin and never deletes the bridge
// that it hands out, so the plugin holds it.
class NameChangesBridgePlugin final : public QAccessibleBridgePlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "name_changes_bridge.json")

 public:
  QAccessibleBridge* create(const QString& /*key*/) override { return &bridge_; }

 private:
  NameChangesBridge bridge_;
};

Q_IMPORT_PLUGIN(NameChangesBridgePlugin)

namespace {

// Qt's Windows platform tells UI Automation of the changes and passes them
// to no bridge, so there the bridge hears nothing.
constexpr const char* kNoBridgeOnWindows =
    "the windows platform tells UI Automation, not accessibility bridges";

bool bridgesHearChanges() { return QGuiApplication::platformName() != QLatin1String("windows"); }

}  // namespace

class TForm1AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void editBoxesNamedAfterTheirLabels();
  void labelsReadTheirCaptions();
  void messageToldAsNameChange_data();
  void messageToldAsNameChange();
  void equalCaptionTellsNothing();
};

void TForm1AccessibilityTest::editBoxesNamedAfterTheirLabels() {
  auto form = makeForm();
  QCOMPARE(accessibleText(form->Edit1, QAccessible::Name), QString::fromUtf8("введите число"));
  QCOMPARE(accessibleText(form->Edit2, QAccessible::Name), QString::fromUtf8("делители числа."));
  // The names are the labels' captions as the description stores them.
  QCOMPARE(accessibleText(form->Edit1, QAccessible::Name), form->Label1->text());
  QCOMPARE(accessibleText(form->Edit2, QAccessible::Name), form->Label2->text());
  QCOMPARE(accessibleRole(form->Edit1), QAccessible::EditableText);
  QCOMPARE(accessibleText(form->Edit1, QAccessible::Value), QStringLiteral("1"));
}

void TForm1AccessibilityTest::labelsReadTheirCaptions() {
  auto form = makeForm();
  for (AutoSizeLabel* label : {form->Label1, form->Label2, form->Label3, form->Label4}) {
    QCOMPARE(accessibleRole(label), QAccessible::StaticText);
    QCOMPARE(accessibleText(label, QAccessible::Name), label->text());
  }
  // "&" marks an accelerator and is not read; "&&" is one "&".
  form->Label3->setText(QStringLiteral("&Tom && Jerry"));
  QCOMPARE(accessibleText(form->Label3, QAccessible::Name), QStringLiteral("Tom & Jerry"));
}

void TForm1AccessibilityTest::messageToldAsNameChange_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("message");
  QTest::newRow("not a number") << "0" << kBadNumber;
  QTest::newRow("20 characters") << "12345678901234567890" << kLongNumber;
}

// A click that ends with a message tells Label3's new name; the next click,
// which clears the message, tells the empty name.
void TForm1AccessibilityTest::messageToldAsNameChange() {
  QFETCH(QString, input);
  QFETCH(QString, message);

  if (!bridgesHearChanges()) QSKIP(kNoBridgeOnWindows);
  auto form = makeShownForm();
  QVERIFY(form);
  NameChanges seen;
  form->Edit1->setText(input);
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  QCOMPARE(form->Label3->text(), message);
  std::vector<NameChanges::Change> ofLabel3;
  for (const auto& change : seen.changes) {
    if (change.object == form->Label3) ofLabel3.push_back(change);
  }
  QCOMPARE(ofLabel3.size(), std::size_t{1});
  QCOMPARE(ofLabel3.front().name, message);

  seen.changes.clear();
  QTest::mouseClick(form->Button1, Qt::LeftButton);  // on the "1" left in Edit1
  QCOMPARE(form->Label3->text(), QString());
  QCOMPARE(seen.changes.size(), std::size_t{1});
  QCOMPARE(seen.changes.front().object, form->Label3);
  QCOMPARE(seen.changes.front().name, QString());
}

// A run without a message writes the empty caption over the empty one:
// nothing changes, nothing is told.
void TForm1AccessibilityTest::equalCaptionTellsNothing() {
  if (!bridgesHearChanges()) QSKIP(kNoBridgeOnWindows);
  auto form = makeShownForm();
  QVERIFY(form);
  NameChanges seen;
  form->Edit1->setText(QStringLiteral("360"));
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  QCOMPARE(form->Edit2->text(), QStringLiteral("1,2,2,2,3,3,5"));
  form->Label3->setText(QString());
  for (const auto& change : seen.changes) QVERIFY(change.object != form->Label3);
}

QTEST_MAIN(TForm1AccessibilityTest)
#include "tform1_accessibility_test.moc"
