#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

namespace {

class AnnouncerAccessible final : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer* announcer)
      : QAccessibleWidget(announcer, QAccessible::Notification) {}

  [[nodiscard]] QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name) return static_cast<const Announcer*>(widget())->text();
    return QAccessibleWidget::text(which);
  }
};

QAccessibleInterface* announcerInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("ui::Announcer")) return nullptr;
  auto* announcer = qobject_cast<Announcer*>(object);
  return announcer != nullptr ? new AnnouncerAccessible(announcer) : nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(&announcerInterface);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("announcer"));
  setFocusPolicy(Qt::NoFocus);
  // Hidden on purpose, so that showing the window leaves it hidden.
  hide();
}

void Announcer::announce(const QString& text) {
  // The name goes with the event, read when the event is handled; no change
  // of name is told, which would be news of its own.
  text_ = text;
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace ui
