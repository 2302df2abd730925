// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// On Linux Qt's accessibility bridge carries the hidden notification to the
// accessibility bus, where the screen reader hears it come up.
#include "ui/announcer.h"

#include "ui/hidden_notification.h"

namespace ui {

namespace {

class BusAnnouncer final : public Announcer {
 public:
  explicit BusAnnouncer(QWidget& window) : notification_(new HiddenNotification(&window)) {}

  void announce(AnnouncementKind /*kind*/, const QString& text) override {
    notification_->tell(text);
  }

 private:
  HiddenNotification* notification_;  // owned by the window
};

}  // namespace

std::unique_ptr<Announcer> makeSystemAnnouncer(QWidget& window) {
  return std::make_unique<BusAnnouncer>(window);
}

}  // namespace ui
