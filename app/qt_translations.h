// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Qt's own texts (the edit boxes' context menu: Undo, Copy, Paste, ...) in
// the user's language.  The window's own captions are not translated, and
// the window stays laid out from left to right as its Russian texts read.
#pragma once

#include <QLocale>
#include <QString>

class QGuiApplication;

namespace app {

// Loads Qt's translation of its own texts ("qtbase") for the locale's user
// interface languages from the directory and installs it in the
// application, which owns it from then on.  Returns whether a translation
// was found.  Where none is found (a language that Qt has no translation
// for, or no translations installed, as on a system without them) nothing
// changes and Qt's texts stay English.  A translation for a language
// written from right to left would turn the whole application's layout
// around; the layout direction is kept left to right.
bool installQtTranslations(QGuiApplication& application, const QLocale& locale,
                           const QString& directory);

// The same for the user's locale (QLocale::system()) from the directory of
// the Qt that the program runs with (QLibraryInfo::TranslationsPath).
bool installQtTranslations(QGuiApplication& application);

}  // namespace app
