// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Shows every widget of one of the window's classes to assistive technology
// through an accessibility interface of the window's own.
#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QString>

namespace ui {

// Makes Qt's accessibility answer for every Widget with a new
// Accessible(widget), of which Qt takes ownership.  Installed once per
// process and pair of types, before the first widget is asked for its
// interface; further calls do nothing.  Qt asks its factories with the name
// of the object's own class, then of each base class: the name compared is
// Widget's own, as its meta-object gives it (namespace included), so Widget
// needs Q_OBJECT, as qobject_cast does.
template <typename Widget, typename Accessible>
void installAccessibleInterface() {
  static const bool installed = [] {
    QAccessible::installFactory(
        [](const QString& className, QObject* object) -> QAccessibleInterface* {
          if (className != QLatin1String(Widget::staticMetaObject.className())) return nullptr;
          auto* widget = qobject_cast<Widget*>(object);
          return widget != nullptr ? new Accessible(widget) : nullptr;
        });
    return true;
  }();
  (void)installed;
}

}  // namespace ui
