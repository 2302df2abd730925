// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace app {

bool installQtTranslations(QGuiApplication& application, const QLocale& locale,
                           const QString& directory) {
  auto translator = std::make_unique<QTranslator>();
  // Tries each of the locale's languages in turn: qtbase_ru_RU, qtbase_ru, ...
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), directory)) {
    return false;
  }
  if (!QCoreApplication::installTranslator(translator.get())) return false;
  translator.release()->setParent(&application);
  // Qt takes the direction from the translation of "QT_LAYOUT_DIRECTION"
  // unless it is set.
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  return true;
}

bool installQtTranslations(QGuiApplication& application) {
  return installQtTranslations(application, QLocale::system(),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace app
