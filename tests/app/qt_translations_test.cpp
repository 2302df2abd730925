// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Qt's own texts in the user's language: the context menu of an edit box
// with and without a translation for the language.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "app/qt_translations.h"
#include "ui/edit_box.h"

namespace {

// The texts of the context menu, without the shortcut after a tab.
QStringList contextMenuTexts() {
  EditBox box;
  box.setText(QStringLiteral("360"));
  const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
  }
  return texts;
}

// Whether this Qt has its translations installed (Debian's
// qt6-translations-l10n; the Qt for Windows of the cross-build has none).
bool translationsInstalled() {
  return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_ru.qm"));
}

const QStringList kEnglish = {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};

}  // namespace

class QtTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  // Back to English, and to the direction that the translations give.
  void cleanup() {
    qDeleteAll(qApp->findChildren<QTranslator*>());
    QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto);
    QCOMPARE(contextMenuTexts(), kEnglish);
  }

  void contextMenu_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("missingDirectory");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("texts");

    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QStringList russian =
        QStringList{"&Отменить действие", "&Повторить действие", "&Вырезать",
                    "&Копировать",        "В&ставить",           "Удалить",
                    "Выделить всё"};
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << false << true
                             << russian;
    QTest::newRow("Russian, only the language")
        << QLocale(QLocale::Russian) << false << true << russian;
    QTest::newRow("Arabic, written from right to left")
        << QLocale(QLocale::Arabic, QLocale::Egypt) << false << true
        << QStringList{"&تراجع", "أ&عد", "&قصّ", "ا&نسخ", "أل&صق", "احذف", "حدّد الكلّ"};
    QTest::newRow("a language Qt has no translation for")
        << QLocale(QLocale::Yoruba, QLocale::Nigeria) << false << false << kEnglish;
    QTest::newRow("no translations installed")
        << QLocale(QLocale::Russian, QLocale::Russia) << true << false << kEnglish;
  }

  void contextMenu() {
    QFETCH(QLocale, locale);
    QFETCH(bool, missingDirectory);
    QFETCH(bool, found);
    QFETCH(QStringList, texts);

    if (found && !translationsInstalled()) QSKIP("Qt's translations are not installed here");
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QString directory = missingDirectory ? empty.filePath(QStringLiteral("translations"))
                                               : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const qsizetype before = qApp->findChildren<QTranslator*>().size();
    QCOMPARE(app::installQtTranslations(*qApp, locale, directory), found);
    const QList<QTranslator*> installed = qApp->findChildren<QTranslator*>();
    QCOMPARE(installed.size(), before + (found ? 1 : 0));
    QCOMPARE(contextMenuTexts(), texts);
    // The window's layout does not turn around with the language.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  }

  // The program's start loads the translation for the user's locale, which
  // CTest sets to Russian for this test.
  void usersLocale() {
    if (!translationsInstalled()) QSKIP("Qt's translations are not installed here");
    QCOMPARE(QLocale::system().language(), QLocale::Russian);
    QVERIFY(app::installQtTranslations(*qApp));
    QCOMPARE(contextMenuTexts().value(0), QStringLiteral("&Отменить действие"));
  }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
