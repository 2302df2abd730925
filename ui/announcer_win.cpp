// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// On Windows Qt serves its accessibility to UI Automation, but makes no UI
// Automation event of a notification coming up, so a screen reader would
// hear nothing of it.  Each announcement is therefore raised here as well,
// from a UI Automation element of the program's own: a native child window
// of the top-level window, of no size, whose element is a polite live
// region named after the last text told.  Where the system has UI
// Automation notifications (UiaRaiseNotificationEvent, Windows 10 1709 and
// later) the element raises one; elsewhere it raises a change of the live
// region, which screen readers read out by the element's name.
//
// Every function of UI Automation's core is looked up at run time, so that
// the program starts on a system that lacks one of them (or the library),
// and raises what the system has.  The route each announcement takes is
// logged under the category factorizer.announcer (debug).
#include "ui/announcer.h"

#include <QLoggingCategory>
#include <QWidget>

#include <atomic>

#include <windows.h>

// After windows.h, which they need.
#include <oleauto.h>
#include <uiautomationcore.h>

#include "ui/hidden_notification.h"
#include "ui/uia_identifiers.h"

namespace ui {

namespace {

Q_LOGGING_CATEGORY(announcerLog, "factorizer.announcer", QtWarningMsg)

using namespace ui::uia;  // the element's properties (ui/uia_identifiers.h)

// The other identifiers and the functions of the Windows SDK's UI
// Automation headers that this file uses, declared here: MinGW-w64's
// headers lack several of them, and its uiautomationcoreapi.h does not
// compile as C++ (a parameter named "new").
constexpr EVENTID kLiveRegionChangedEvent = 20024;
constexpr unsigned long kElementNotAvailable = 0x80040201;  // UIA_E_ELEMENTNOTAVAILABLE
constexpr long kRootObjectId = -25;  // UiaRootObjectId: WM_GETOBJECT asks for UI Automation
enum NotificationKind : int { kActionCompleted = 2, kActionAborted = 3 };
enum NotificationProcessing : int { kImportantMostRecent = 1 };

using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using ReturnRawElementProvider = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
using RaiseAutomationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple*, EVENTID);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple*, NotificationKind,
                                                NotificationProcessing, BSTR, BSTR);
using DisconnectProvider = HRESULT(WINAPI*)(IRawElementProviderSimple*);

// The functions of UI Automation's core, those the system lacks null.
struct UiaCore {
  HostProviderFromHwnd hostProviderFromHwnd = nullptr;
  ReturnRawElementProvider returnRawElementProvider = nullptr;
  RaiseAutomationEvent raiseAutomationEvent = nullptr;
  RaiseNotificationEvent raiseNotificationEvent = nullptr;  // Windows 10 1709 and later
  DisconnectProvider disconnectProvider = nullptr;          // Windows 8 and later

  // An element can be served, and a live region's change raised.
  [[nodiscard]] bool servesElements() const {
    return hostProviderFromHwnd != nullptr && returnRawElementProvider != nullptr &&
           raiseAutomationEvent != nullptr;
  }
};

template <typename Function>
Function lookUp(HMODULE library, const char* name) {
  // Through the type that matches every function type, which GCC lets a
  // FARPROC be cast from without a warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// Loaded from the system's folder only, once, and kept loaded: the
// elements it has served may be asked for as long as the process lives.
const UiaCore& uiaCore() {
  static const UiaCore core = [] {
    UiaCore found;
    HMODULE library =
        LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr) return found;
    found.hostProviderFromHwnd = lookUp<HostProviderFromHwnd>(library, "UiaHostProviderFromHwnd");
    found.returnRawElementProvider =
        lookUp<ReturnRawElementProvider>(library, "UiaReturnRawElementProvider");
    found.raiseAutomationEvent = lookUp<RaiseAutomationEvent>(library, "UiaRaiseAutomationEvent");
    found.raiseNotificationEvent =
        lookUp<RaiseNotificationEvent>(library, "UiaRaiseNotificationEvent");
    found.disconnectProvider = lookUp<DisconnectProvider>(library, "UiaDisconnectProvider");
    return found;
  }();
  return core;
}

// A new BSTR of a text, for the caller to free; null when there was no
// memory for it.
BSTR newBstr(const QString& text) {
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()),
                           static_cast<UINT>(text.size()));
}

// A BSTR of a text, freed at the end of the scope.
class OwnedBstr {
 public:
  explicit OwnedBstr(const QString& text) : bstr_(newBstr(text)) {}
  OwnedBstr(const OwnedBstr&) = delete;
  OwnedBstr& operator=(const OwnedBstr&) = delete;
  ~OwnedBstr() { SysFreeString(bstr_); }
  [[nodiscard]] BSTR get() const { return bstr_; }

 private:
  BSTR bstr_;
};

// The element's provider: a text element, a polite live region, named after
// the last text told, hosted by its own window, which gives it its place,
// its size and its identity.  UI Automation calls it through COM on the
// window's thread (ProviderOptions_UseComThreading), where the text is
// set; only its count of references is shared with other threads.
// A COM object is deleted by its own Release(), never through the
// interface, whose destructor COM leaves non-virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class LiveRegionProvider final : public IRawElementProviderSimple {
 public:
  explicit LiveRegionProvider(HWND window) : window_(window) {}
  LiveRegionProvider(const LiveRegionProvider&) = delete;
  LiveRegionProvider& operator=(const LiveRegionProvider&) = delete;

  void setText(const QString& text) { text_ = text; }
  // Its window is destroyed: the handle may come back for another window.
  void windowGone() { window_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) {
      *object = static_cast<IRawElementProviderSimple*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
    if (options == nullptr) return E_POINTER;
    *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                            ProviderOptions_UseComThreading);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID /*pattern*/,
                                               IUnknown** provider) override {
    if (provider == nullptr) return E_POINTER;
    *provider = nullptr;  // no control patterns: the element only reads out
    return S_OK;
  }
  // What the element does not answer (VT_EMPTY), its window's default
  // provider does: place, size, visibility, identity.
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override {
    if (value == nullptr) return E_POINTER;
    value->vt = VT_EMPTY;
    switch (property) {
      case kNameProperty:
        value->bstrVal = newBstr(text_);
        if (value->bstrVal == nullptr) return E_OUTOFMEMORY;
        value->vt = VT_BSTR;
        break;
      case kLiveSettingProperty:
        value->vt = VT_I4;
        value->lVal = kLiveSettingPolite;
        break;
      case kControlTypeProperty:
        value->vt = VT_I4;
        value->lVal = kTextControlType;
        break;
      case kIsControlElementProperty:
      case kIsContentElementProperty:
        value->vt = VT_BOOL;
        value->boolVal = VARIANT_TRUE;
        break;
      // Like the text that a web page keeps for screen readers only, it is
      // on screen though it takes no room, so that a reader that passes
      // over what is off screen still reads it.
      case kIsOffscreenProperty:
      case kIsKeyboardFocusableProperty:
        value->vt = VT_BOOL;
        value->boolVal = VARIANT_FALSE;
        break;
      default:
        break;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  get_HostRawElementProvider(IRawElementProviderSimple** provider) override {
    if (provider == nullptr) return E_POINTER;
    *provider = nullptr;
    if (window_ == nullptr) return static_cast<HRESULT>(kElementNotAvailable);
    return uiaCore().hostProviderFromHwnd(window_, provider);
  }

 private:
  ~LiveRegionProvider() = default;  // by Release() only

  HWND window_;
  QString text_;
  std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

// The window's procedure: its provider answers UI Automation's WM_GETOBJECT;
// the window holds a reference to it, given back when the window goes.
LRESULT CALLBACK liveRegionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* provider = reinterpret_cast<LiveRegionProvider*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_GETOBJECT && static_cast<long>(lParam) == kRootObjectId &&
      provider != nullptr) {
    return uiaCore().returnRawElementProvider(window, wParam, lParam, provider);
  }
  if (message == WM_NCDESTROY && provider != nullptr) {
    // UI Automation lets go of what it holds of the window.
    uiaCore().returnRawElementProvider(window, 0, 0, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    provider->windowGone();
    provider->Release();
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

constexpr const wchar_t* kLiveRegionClass = L"FactorizerLiveRegion";

bool registerLiveRegionClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &liveRegionWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kLiveRegionClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  return registered;
}

// The live region's window, a child of a top-level window, and its
// provider.  Windows destroys the child with its parent; then, or when this
// goes first, the provider is let go.
class LiveRegion {
 public:
  static std::unique_ptr<LiveRegion> create(HWND parent) {
    if (!registerLiveRegionClass()) return nullptr;
    // Visible, so that it belongs to the window's tree of elements, and of
    // no size, so that it takes no room, no paint and no input.
    HWND window = CreateWindowExW(0, kLiveRegionClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                  parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) return nullptr;
    auto* provider = new LiveRegionProvider(window);
    provider->AddRef();  // the window's reference
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(provider));
    return std::unique_ptr<LiveRegion>(new LiveRegion(parent, window, provider));
  }
  LiveRegion(const LiveRegion&) = delete;
  LiveRegion& operator=(const LiveRegion&) = delete;
  ~LiveRegion() {
    if (alive()) DestroyWindow(window_);
    if (uiaCore().disconnectProvider != nullptr) uiaCore().disconnectProvider(provider_);
    provider_->Release();
  }

  // The window still stands under the given parent: a window handle of a
  // destroyed window may come back for another window, which does not hold
  // this provider.
  [[nodiscard]] bool servesParent(HWND parent) const {
    return parent == parent_ && alive() && GetParent(window_) == parent;
  }

  [[nodiscard]] LiveRegionProvider* provider() const { return provider_; }

 private:
  LiveRegion(HWND parent, HWND window, LiveRegionProvider* provider)
      : parent_(parent), window_(window), provider_(provider) {}

  [[nodiscard]] bool alive() const {
    return IsWindow(window_) != FALSE &&
           GetWindowLongPtrW(window_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(provider_);
  }

  HWND parent_;
  HWND window_;
  LiveRegionProvider* provider_;  // one reference of this object's own
};

class UiaAnnouncer final : public Announcer {
 public:
  explicit UiaAnnouncer(QWidget& window)
      : window_(window), notification_(new HiddenNotification(&window)) {}

  void announce(AnnouncementKind kind, const QString& text) override {
    notification_->tell(text);
    raise(kind, text);
  }

 private:
  void raise(AnnouncementKind kind, const QString& text) {
    const UiaCore& core = uiaCore();
    if (!core.servesElements()) {
      qCDebug(announcerLog, "not raised: the system lacks UI Automation's core");
      return;
    }
    // The handle only if the window already has one: asking for winId()
    // would make the native window of a window not yet shown.
    auto* top = reinterpret_cast<HWND>(window_.window()->internalWinId());
    if (top == nullptr) {
      qCDebug(announcerLog, "not raised: the window has no native window yet");
      return;
    }
    if (liveRegion_ == nullptr || !liveRegion_->servesParent(top)) {
      liveRegion_ = LiveRegion::create(top);
      if (liveRegion_ == nullptr) {
        qCDebug(announcerLog, "not raised: no live region window (error %lu)", GetLastError());
        return;
      }
    }
    LiveRegionProvider* provider = liveRegion_->provider();
    provider->setText(text);
    if (core.raiseNotificationEvent != nullptr) {
      const OwnedBstr display(text);
      const OwnedBstr activity(kind == AnnouncementKind::Result ? QStringLiteral("factor result")
                                                                : QStringLiteral("factor message"));
      const HRESULT result =
          display.get() == nullptr || activity.get() == nullptr
              ? E_OUTOFMEMORY
              : core.raiseNotificationEvent(
                    provider, kind == AnnouncementKind::Result ? kActionCompleted : kActionAborted,
                    kImportantMostRecent, display.get(), activity.get());
      qCDebug(announcerLog, "raised as a notification: 0x%08lx",
              static_cast<unsigned long>(result));
    } else {
      const HRESULT result = core.raiseAutomationEvent(provider, kLiveRegionChangedEvent);
      qCDebug(announcerLog, "raised as a live region change: 0x%08lx",
              static_cast<unsigned long>(result));
    }
  }

  QWidget& window_;
  HiddenNotification* notification_;  // owned by the window
  std::unique_ptr<LiveRegion> liveRegion_;
};

}  // namespace

std::unique_ptr<Announcer> makeSystemAnnouncer(QWidget& window) {
  return std::make_unique<UiaAnnouncer>(window);
}

}  // namespace ui
