// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Tells assistive technology the outcome of a run, without moving the focus.
#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace ui {

// What a run ended with.  A screen reader may speak the two differently.
enum class AnnouncementKind {
  Result,   // the output box's name and the list of factors
  Message,  // the message line's text
};

// Where the window's announcements go: each announce() is told once, in
// the order of the calls, also when it repeats the one before.
class Announcer {
 public:
  Announcer() = default;
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;
  Announcer(Announcer&&) = delete;
  Announcer& operator=(Announcer&&) = delete;
  virtual ~Announcer() = default;

  virtual void announce(AnnouncementKind kind, const QString& text) = 0;
};

// The announcer of this system for a top-level window (announcer_unix.cpp,
// announcer_win.cpp).  On both systems the window gets a hidden child that
// Qt's accessibility shows as a notification whose name is the last text
// told, and each announcement is that notification coming up
// (ui/hidden_notification.h): on Linux this is what a screen reader hears.
// On Windows, where Qt makes no UI Automation event of it, each
// announcement is also raised as a UI Automation notification where the
// system has them (Windows 10 1709 and later), else as a change of a polite
// live region.  Nothing is raised for a window that has no native window
// yet: no screen reader can watch it.
[[nodiscard]] std::unique_ptr<Announcer> makeSystemAnnouncer(QWidget& window);

}  // namespace ui
