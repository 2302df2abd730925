// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/label_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "ui/accessible_factory.h"
#include "ui/auto_size_label.h"

namespace ui {

namespace {

class LabelAccessible final : public QAccessibleWidget {
 public:
  explicit LabelAccessible(AutoSizeLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  [[nodiscard]] QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return captionAsRead(static_cast<const AutoSizeLabel*>(widget())->text());
    }
    return QAccessibleWidget::text(which);
  }
};

}  // namespace

QString captionAsRead(const QString& caption) {
  QString read;
  read.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      ++i;  // the marked character, or the second "&" of "&&"
      if (i == caption.size()) break;
    }
    read += caption[i];
  }
  return read;
}

void installLabelAccessibility() { installAccessibleInterface<AutoSizeLabel, LabelAccessible>(); }

}  // namespace ui
