// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/hidden_notification.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/accessible_factory.h"

namespace ui {

namespace {

class HiddenNotificationAccessible final : public QAccessibleWidget {
 public:
  explicit HiddenNotificationAccessible(HiddenNotification* notification)
      : QAccessibleWidget(notification, QAccessible::Notification) {}

  [[nodiscard]] QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name) {
      return static_cast<const HiddenNotification*>(widget())->text();
    }
    return QAccessibleWidget::text(which);
  }
};

}  // namespace

HiddenNotification::HiddenNotification(QWidget* parent) : QWidget(parent) {
  installAccessibleInterface<HiddenNotification, HiddenNotificationAccessible>();
  setObjectName(QStringLiteral("notification"));
  setFocusPolicy(Qt::NoFocus);
  // Hidden on purpose, so that showing the window leaves it hidden.
  hide();
}

void HiddenNotification::tell(const QString& text) {
  // The name goes with the event, read when the event is handled; no change
  // of name is told, which would be news of its own.
  text_ = text;
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace ui
