// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/form_loader.h"

#include "ui/auto_size_label.h"
#include "ui/edit_box.h"
#include "ui/push_button.h"

namespace ui {

FormLoader::FormLoader(QWidget& root, QObject* parent) : QUiLoader(parent), root_(root) {}

QWidget* FormLoader::createWidget(const QString& className, QWidget* parent, const QString& name) {
  QWidget* widget = nullptr;
  if (parent == nullptr && !rootGiven_) {
    rootGiven_ = true;
    widget = &root_;
  } else if (className == QLatin1String(AutoSizeLabel::staticMetaObject.className())) {
    widget = new AutoSizeLabel(parent);
  } else if (className == QLatin1String(EditBox::staticMetaObject.className())) {
    widget = new EditBox(parent);
  } else if (className == QLatin1String(PushButton::staticMetaObject.className())) {
    widget = new PushButton(parent);
  } else {
    return QUiLoader::createWidget(className, parent, name);
  }
  widget->setObjectName(name);
  return widget;
}

}  // namespace ui
