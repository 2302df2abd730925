// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// On Windows: what UI Automation learns of each press of the button.  Each
// press raises one event, a notification where the system has them and a
// live region's change elsewhere (under Wine 8, which lacks notifications),
// and returns; a client of UI Automation finds, under the window, one polite
// live region of text named after the last outcome.  A window that has no
// native window yet raises nothing and is not given one.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QTest>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <windows.h>

#include <oleauto.h>  // after windows.h, which it needs

#include "ui/edit_box.h"
#include "ui/push_button.h"
#include "ui/tform1.h"
#include "ui/uia_identifiers.h"

namespace {

// The messages of the announcer's log category while a Route lives.
class Route {
 public:
  Route() {
    seen_ = this;
    previous_ = qInstallMessageHandler(&Route::handle);
  }
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;
  ~Route() {
    qInstallMessageHandler(previous_);
    seen_ = nullptr;
  }

  std::vector<QString> lines;

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (seen_ != nullptr && context.category != nullptr &&
        qstrcmp(context.category, "factorizer.announcer") == 0) {
      seen_->lines.push_back(text);
      return;
    }
    if (previous_ != nullptr) previous_(type, context, text);
  }

  static inline Route* seen_ = nullptr;
  static inline QtMessageHandler previous_ = nullptr;
};

// A client's view through UI Automation's core, looked up at run time as
// the program does.
struct UiaNodeTag;
using UiaNode = UiaNodeTag*;
using NodeFromHandle = HRESULT(WINAPI*)(HWND, UiaNode*);
using GetPropertyValue = HRESULT(WINAPI*)(UiaNode, int, VARIANT*);
using NodeRelease = BOOL(WINAPI*)(UiaNode);

using namespace ui::uia;  // the identifiers the program answers with
// How long a client may wait for UI Automation's answers.
constexpr int kClientWaitMs = 20000;

template <typename Function>
Function lookUp(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

HMODULE uiaCoreLibrary() {
  static HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
  return library;
}

bool systemHasNotifications() {
  return lookUp<void (*)()>(uiaCoreLibrary(), "UiaRaiseNotificationEvent") != nullptr;
}

// An element's properties as a client reads them.
struct Element {
  long liveSetting = 0;  // Off when not answered
  long controlType = 0;
  bool offscreen = true;
  QString name;
};

std::optional<Element> elementOf(HWND window) {
  HMODULE library = uiaCoreLibrary();
  const auto fromHandle = lookUp<NodeFromHandle>(library, "UiaNodeFromHandle");
  const auto property = lookUp<GetPropertyValue>(library, "UiaGetPropertyValue");
  const auto release = lookUp<NodeRelease>(library, "UiaNodeRelease");
  if (fromHandle == nullptr || property == nullptr || release == nullptr) return std::nullopt;
  UiaNode node = nullptr;
  if (FAILED(fromHandle(window, &node)) || node == nullptr) return std::nullopt;
  Element element;
  VARIANT value;
  VariantInit(&value);
  if (SUCCEEDED(property(node, kLiveSettingProperty, &value)) && value.vt == VT_I4) {
    element.liveSetting = value.lVal;
  }
  VariantClear(&value);
  if (SUCCEEDED(property(node, kControlTypeProperty, &value)) && value.vt == VT_I4) {
    element.controlType = value.lVal;
  }
  VariantClear(&value);
  if (SUCCEEDED(property(node, kIsOffscreenProperty, &value)) && value.vt == VT_BOOL) {
    element.offscreen = value.boolVal != VARIANT_FALSE;
  }
  VariantClear(&value);
  if (SUCCEEDED(property(node, kNameProperty, &value)) && value.vt == VT_BSTR) {
    element.name =
        QString::fromWCharArray(value.bstrVal, static_cast<qsizetype>(SysStringLen(value.bstrVal)));
  }
  VariantClear(&value);
  release(node);
  return element;
}

// The polite live regions among a window's child windows, as a client
// finds them from a thread of its own while the window's thread goes on
// handling its messages, through which UI Automation asks the window's
// elements, as it would for a screen reader (asked from the window's own
// thread, Wine's UI Automation waits for ever for the window to answer);
// nullopt when the client got no answer in time.
std::optional<std::vector<Element>> liveRegionsUnder(HWND top) {
  struct Asked {
    std::atomic<bool> answered{false};
    std::vector<Element> regions;
  };
  auto asked = std::make_shared<Asked>();
  std::thread client([top, asked] {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    std::vector<HWND> children;
    EnumChildWindows(
        top,
        [](HWND child, LPARAM found) -> BOOL {
          reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
      const std::optional<Element> element = elementOf(child);
      if (element && element->liveSetting == kLiveSettingPolite) asked->regions.push_back(*element);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    asked->answered = true;
  });
  QDeadlineTimer deadline(kClientWaitMs);
  while (!asked->answered && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  if (!asked->answered) {
    client.detach();  // it holds what it uses
    return std::nullopt;
  }
  client.join();
  return asked->regions;
}

HWND nativeWindow(const QWidget& window) { return reinterpret_cast<HWND>(window.internalWinId()); }

// A window whose native window can be destroyed and made again, as Qt does
// when some of a window's settings change.
class RecreatableForm : public TForm1 {
 public:
  using TForm1::TForm1;
  void remakeNativeWindow() {
    destroy(true, true);
    create();
  }
};

const QString kResult = QString::fromUtf8("делители числа. 1,2,2,2,3,3,5");
const QString kBadNumber = QString::fromUtf8("неправильное число");
const QString kLongNumber = QString::fromUtf8("длинное число");

QString expectedRoute() {
  return systemHasNotifications() ? QStringLiteral("raised as a notification: 0x00000000")
                                  : QStringLiteral("raised as a live region change: 0x00000000");
}

std::unique_ptr<RecreatableForm> shownForm() {
  TForm1Options options;
  options.logicalDpi = 120.0;
  auto form = std::make_unique<RecreatableForm>(options);
  form->show();
  form->activateWindow();
  if (!QTest::qWaitForWindowExposed(form.get())) return nullptr;
  return form;
}

}  // namespace

class UiaAnnouncementTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void eachPressRaisedOnce();
  void nothingRaisedWithoutNativeWindow();
  void newNativeWindowGetsLiveRegion();
};

void UiaAnnouncementTest::initTestCase() {
  QLoggingCategory::setFilterRules(QStringLiteral("factorizer.announcer.debug=true"));
  qInfo("this system %s UI Automation notifications", systemHasNotifications() ? "has" : "lacks");
}

// Presses in one window: each raises one event and leaves one live region,
// named after its outcome, also when it repeats the one before.
void UiaAnnouncementTest::eachPressRaisedOnce() {
  auto form = shownForm();
  QVERIFY(form);
  const struct {
    QString input;
    QString told;
  } presses[] = {{"360", kResult},
                 {"-5", kBadNumber},
                 {"12345678901234567890", kLongNumber},
                 {"360", kResult},
                 {"360", kResult}};
  for (const auto& press : presses) {
    form->Edit1->setText(press.input);
    Route route;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(route.lines, std::vector<QString>{expectedRoute()});
    const auto regions = liveRegionsUnder(nativeWindow(*form));
    QVERIFY2(regions, "UI Automation did not answer the client");
    QCOMPARE(regions->size(), std::size_t{1});
    QCOMPARE(regions->front().name, press.told);
    QCOMPARE(regions->front().controlType, kTextControlType);
    QVERIFY(!regions->front().offscreen);
  }
}

void UiaAnnouncementTest::nothingRaisedWithoutNativeWindow() {
  TForm1 form;
  QCOMPARE(form.internalWinId(), WId{0});
  form.Edit1->setText(QStringLiteral("360"));
  Route route;
  form.Button1Click();
  QCOMPARE(route.lines,
           std::vector<QString>{QStringLiteral("not raised: the window has no native window yet")});
  QCOMPARE(form.internalWinId(), WId{0});
}

// The live region went with the old native window; the next press makes
// one under the new.
void UiaAnnouncementTest::newNativeWindowGetsLiveRegion() {
  auto form = shownForm();
  QVERIFY(form);
  form->Edit1->setText(QStringLiteral("-5"));
  form->Button1Click();
  const HWND old = nativeWindow(*form);
  const auto before = liveRegionsUnder(old);
  QVERIFY2(before, "UI Automation did not answer the client");
  QCOMPARE(before->size(), std::size_t{1});

  form->remakeNativeWindow();
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  QVERIFY(IsWindow(old) == FALSE);
  const auto remade = liveRegionsUnder(nativeWindow(*form));
  QVERIFY2(remade, "UI Automation did not answer the client");
  QVERIFY(remade->empty());
  form->Edit1->setText(QStringLiteral("360"));
  Route route;
  form->Button1Click();
  QCOMPARE(route.lines, std::vector<QString>{expectedRoute()});
  const auto regions = liveRegionsUnder(nativeWindow(*form));
  QVERIFY2(regions, "UI Automation did not answer the client");
  QCOMPARE(regions->size(), std::size_t{1});
  QCOMPARE(regions->front().name, kResult);
}

QTEST_MAIN(UiaAnnouncementTest)
#include "uia_announcement_test.moc"
