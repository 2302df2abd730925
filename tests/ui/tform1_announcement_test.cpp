// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// What the window announces after each press of the button, as an
// announcer given to it records: one announcement per press, of the result
// (the output box's name and the factors) or of the message, whatever was
// announced before.
#include <QTest>

#include <memory>
#include <vector>

#include "ui/announcer.h"
#include "ui/edit_box.h"
#include "ui/push_button.h"
#include "ui/tform1.h"

namespace {

struct Told {
  ui::AnnouncementKind kind;
  QString text;
  friend bool operator==(const Told&, const Told&) = default;
};

using Log = std::vector<Told>;

class RecordingAnnouncer final : public ui::Announcer {
 public:
  explicit RecordingAnnouncer(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  void announce(ui::AnnouncementKind kind, const QString& text) override {
    log_->push_back({kind, text});
  }

 private:
  std::shared_ptr<Log> log_;
};

// A press: the text put into the left box first (null: the box is left as
// the press before left it), and what the press is to announce.
struct Press {
  QString input;
  Told told;
};

const QString kResultName = QString::fromUtf8("делители числа. ");
const QString kBadNumber = QString::fromUtf8("неправильное число");
const QString kLongNumber = QString::fromUtf8("длинное число");

Press result(const QString& input, const QString& factors) {
  return {input, {ui::AnnouncementKind::Result, kResultName + factors}};
}
Press message(const QString& input, const QString& text) {
  return {input, {ui::AnnouncementKind::Message, text}};
}

// For QCOMPARE's report, found by argument-dependent lookup.
char* toString(const Told& told) {
  const QString kind = told.kind == ui::AnnouncementKind::Result ? QStringLiteral("result")
                                                                 : QStringLiteral("message");
  return QTest::toString(kind + QStringLiteral(": ") + told.text);
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<Press>)

class TForm1AnnouncementTest : public QObject {
  Q_OBJECT

 private slots:
  void eachPressAnnouncedOnce_data();
  void eachPressAnnouncedOnce();
  void announcerGivenTheWindow();
};

void TForm1AnnouncementTest::eachPressAnnouncedOnce_data() {
  QTest::addColumn<std::vector<Press>>("presses");
  QTest::newRow("result") << std::vector{result("360", "1,2,2,2,3,3,5")};
  QTest::newRow("1") << std::vector{result("1", "1")};
  QTest::newRow("not a number") << std::vector{message("-5", kBadNumber)};
  QTest::newRow("20 characters") << std::vector{message("12345678901234567890", kLongNumber)};
  QTest::newRow("the same result twice")
      << std::vector{result("12", "1,2,2,3"), result(QString(), "1,2,2,3")};
  QTest::newRow("the same message twice")
      << std::vector{message("0", kBadNumber), message("0", kBadNumber)};
  // After a message the left box holds "1", which the next press factors.
  QTest::newRow("a message, then the box set back")
      << std::vector{message("x", kBadNumber), result(QString(), "1")};
  QTest::newRow("a result, then a message, then a result")
      << std::vector{result("7", "1,7"), message("$", kBadNumber), result("$1F", "1,31")};
}

void TForm1AnnouncementTest::eachPressAnnouncedOnce() {
  QFETCH(std::vector<Press>, presses);
  auto log = std::make_shared<Log>();
  TForm1Options options;
  options.announcer = [log](QWidget& /*window*/) {
    return std::make_unique<RecordingAnnouncer>(log);
  };
  TForm1 form(options);
  QVERIFY(log->empty());

  for (std::size_t i = 0; i < presses.size(); ++i) {
    if (!presses[i].input.isNull()) form.Edit1->setText(presses[i].input);
    form.Button1->click();
    QCOMPARE(log->size(), i + 1);
    QCOMPARE(log->back(), presses[i].told);
  }
}

// The announcer is made once, for the window itself, when the window is
// built.
void TForm1AnnouncementTest::announcerGivenTheWindow() {
  std::vector<QWidget*> given;
  TForm1Options options;
  options.announcer = [&given](QWidget& window) {
    given.push_back(&window);
    return std::make_unique<RecordingAnnouncer>(std::make_shared<Log>());
  };
  TForm1 form(options);
  QCOMPARE(given, std::vector<QWidget*>{&form});
  form.Button1->click();
  QCOMPARE(given.size(), std::size_t{1});
}

QTEST_MAIN(TForm1AnnouncementTest)
#include "tform1_announcement_test.moc"
