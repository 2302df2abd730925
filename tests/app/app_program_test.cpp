// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The program's start and end, run as a process on the offscreen platform
// (see app_test_program.cpp for the scenarios and what they print).
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QStringList>
#include <QtTest>

namespace {

// Runs the test program in a process of its own for a scenario and judges it by the lines it
// printed and by its exit code. runScenario starts the process and returns a Run; expectInOrder
// then checks the order of the lines, and the test compares the exit code last. A slot ending in
// _data fills a table, and Qt Test calls the slot of the same name once for each row. Runs share
// no state, since each one starts a new process with its own environment.
struct Run {
  // Stays -1 when the program does not finish in time or crashes. The tests expect 0 or 1, so such
  // a run fails them.
  int exitCode = -1;
  QStringList lines;
};

// environment: variables set for the program over this test's own.
Run runScenario(const QStringList& arguments, const QStringList& environment = {}) {
  QProcess process;
  // The program's error output goes straight to this test's own, so it shows in the log without
  // mixing with the lines that are compared.
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // setProcessEnvironment replaces the whole environment, so start from a copy of this test's own.
  QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
  for (const QString& variable : environment) {
    // Split at the first "=" only: "LANGUAGE=ru:en" gives LANGUAGE and "ru:en". "LC_ALL=" sets an
    // empty value, which hides an inherited one.
    variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
  }
  process.setProcessEnvironment(variables);
  process.start(QStringLiteral(APP_TEST_PROGRAM), arguments);
  Run run;
  // False after 30 seconds, and also when the program could not be started. The second wait lets
  // the killed process end before QProcess is destroyed; the Run returned then has no lines.
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  // After a crash the exit code stays -1, but the lines printed until then are still read below
  // and show how far the program came.
  if (process.exitStatus() == QProcess::NormalExit) {
    run.exitCode = process.exitCode();
  }
  // Standard output in text mode, as on Windows, ends its lines in CR LF;
  // the lines themselves write CR as \r.
  run.lines = QString::fromUtf8(process.readAllStandardOutput())
                  .remove(u'\r')
                  .split(u'\n', Qt::SkipEmptyParts);
  return run;
}

// The lines must all be there, in this order, others may come between.
void expectInOrder(const QStringList& lines, const QStringList& expected) {
  qsizetype from = 0;
  for (const QString& line : expected) {
    const qsizetype at = lines.indexOf(line, from);
    // indexOf compares whole lines and gives -1 also when the line occurs only before the previous
    // match. QFAIL leaves just this function: the test is marked as failed, yet its caller goes on
    // to the exit code check.
    if (at < 0) {
      qWarning().noquote() << "output:\n" << lines.join(u'\n');
      QFAIL(qPrintable(QStringLiteral("missing, or out of order: ") + line));
    }
    // Step past the match, so that a line expected twice must also be printed twice.
    from = at + 1;
  }
}

// For lines that must be absent, which expectInOrder cannot tell.
bool anyStartsWith(const QStringList& lines, const QString& prefix) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const QString& line) { return line.startsWith(prefix); });
}

}  // namespace

class AppProgramTest : public QObject {
  Q_OBJECT

 private slots:
  // The program prints "exit code" after runProgram has returned, so "Form1 destroyed" before it
  // shows that the window is gone by then.
  void closingEndsWithZeroAfterTheWindowIsDestroyed() {
    const Run run = runScenario({QStringLiteral("close")});
    expectInOrder(run.lines, {
                                 "title: app_test_program",
                                 "application name: app_test_program",
                                 "desktop file: org.example.factorizer",
                                 "caption: Form1",
                                 "icon: 32x32",
                                 "state: normal, visible",
                                 "close request",
                                 "Form1 destroyed",
                                 "exit code: 0",
                             });
    // The printed code is what runProgram returned; this one is the process's own, and would also
    // reveal a crash after the last line.
    QCOMPARE(run.exitCode, 0);
  }

  // The second argument becomes the show command; with "close" alone the program leaves that
  // setting at its default. Only 3 and 7 change the state here, and even 0 leaves the window
  // visible.
  void showCommand_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("state");
    QTest::newRow("none") << QStringList{"close"} << "state: normal, visible";
    QTest::newRow("3, maximized") << QStringList{"close", "3"} << "state: maximized, visible";
    QTest::newRow("7, minimized") << QStringList{"close", "7"} << "state: minimized, visible";
    QTest::newRow("1, normal: stored state")
        << QStringList{"close", "1"} << "state: normal, visible";
    QTest::newRow("0, hide: stored state") << QStringList{"close", "0"} << "state: normal, visible";
    QTest::newRow("2, minimized: not one of ours")
        << QStringList{"close", "2"} << "state: normal, visible";
  }
  void showCommand() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, state);
    const Run run = runScenario(arguments);
    expectInOrder(run.lines, {state, "Form1 destroyed", "exit code: 0"});
    QCOMPARE(run.exitCode, 0);
  }

  // The scenario sends a Quit event to the application and does not close the form itself, so no
  // close request is expected here.
  void endOfSessionEndsWithZero() {
    const Run run = runScenario({QStringLiteral("session-end")});
    expectInOrder(run.lines, {"Form1 destroyed", "exit code: 0"});
    QCOMPARE(run.exitCode, 0);
  }

  // The first click throws before Button1 sees the mouse release, so Edit2 keeps "unchanged". The
  // second gets through and factors the 12 in Edit1: 1,2,2,3.
  void failedClickIsReportedAndTheNextClickWorks() {
    const Run run = runScenario({QStringLiteral("click-failure")});
    expectInOrder(run.lines, {
                                 "event loop box: app_test_program | Out of memory.",
                                 "after failed click: unchanged",
                                 "after next click: 1,2,2,3",
                                 "Form1 destroyed",
                                 "exit code: 0",
                             });
    QCOMPARE(run.exitCode, 0);
  }

  // Here the exception is thrown inside ui::runHandler instead of escaping from an event, and must
  // lead to the same box.
  void failureInsideAWindowHandler() {
    const Run run = runScenario({QStringLiteral("handler-failure")});
    expectInOrder(run.lines, {
                                 "event loop box: app_test_program | Out of memory.",
                                 "after next click: 1,2,2,3",
                                 "Form1 destroyed",
                                 "exit code: 0",
                             });
    QCOMPARE(run.exitCode, 0);
  }

  // Qt's own texts follow the user's language; the window's stay as stored.
  void qtTextsInTheUsersLanguage_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("menu");
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are emptied lest inherited values
    // choose the language.
    QTest::newRow("Russian desktop")
        << QStringList{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=ru_RU.UTF-8"}
        << "context menu: &Отменить действие|&Повторить действие|&Вырезать|&Копировать|"
           "В&ставить|Удалить|Выделить всё";
    QTest::newRow("LANGUAGE first") << QStringList{"LANGUAGE=ru:en", "LC_ALL=", "LANG=en_US.UTF-8"}
                                    << "context menu: &Отменить действие|&Повторить действие|"
                                       "&Вырезать|&Копировать|В&ставить|Удалить|Выделить всё";
    QTest::newRow("C locale") << QStringList{"LANGUAGE=", "LC_ALL=C", "LANG="}
                              << "context menu: &Undo|&Redo|Cu&t|&Copy|&Paste|Delete|Select All";
  }
  void qtTextsInTheUsersLanguage() {
    QFETCH(QStringList, environment);
    QFETCH(QString, menu);
    // The program runs with the same Qt as this test.
    if (!menu.contains(QStringLiteral("&Undo")) &&
        !QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_ru.qm"))) {
      // The C locale row is recognised by "&Undo" and needs no translation file, so only the
      // Russian rows can be skipped.
      QSKIP("Qt's translations are not installed here");
    }
    const Run run = runScenario({QStringLiteral("context-menu")}, environment);
    expectInOrder(run.lines, {
                                 menu,
                                 "caption: Form1",
                                 "Button1: Button1",
                                 "Label1: введите число",
                                 "exit code: 0",
                             });
    QCOMPARE(run.exitCode, 0);
  }

  void failureBeforeTheEventLoop_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("box");
    // The module is the program's file name without its folder:
    // app_test_program.exe on Windows.
    const QString module = QFileInfo(QStringLiteral(APP_TEST_PROGRAM)).fileName();
    // The doubled backslashes are meant: the program writes CR and LF as visible escapes, which
    // keeps the whole box on one line of output.
    QTest::newRow("form description missing")
        << "missing-form"
        << "start-up box: Application Error | Exception EResNotFound in module " + module +
               " at 00000000.\\r\\nResource TForm1 not found.\\r\\n";
    QTest::newRow("out of memory while first shown")
        << "failing-show"
        << "start-up box: Application Error | Exception EOutOfMemory in module " + module +
               " at 00000000.\\r\\nOut of memory.\\r\\n";
  }
  void failureBeforeTheEventLoop() {
    QFETCH(QString, scenario);
    QFETCH(QString, box);
    const Run run = runScenario({scenario});
    expectInOrder(run.lines, {box, "exit code: 1"});
    // Both scenarios print "running" from the hook that runs inside the event loop, so its absence
    // shows that the loop was not reached.
    QVERIFY2(!run.lines.contains("running"), "the event loop must not have run");
    QVERIFY(!anyStartsWith(run.lines, QStringLiteral("event loop box")));
    QCOMPARE(run.exitCode, 1);
  }

  // A platform that cannot start (here one that does not exist; no display
  // at all is the same to Qt) is a start-up failure: reported with Qt's own
  // words, and the program ends with status 1 rather than by abort().
  void platformThatCannotStart() {
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows) {
      // There Qt first shows a box of its own, which nothing here closes.
      QSKIP("on Windows Qt's own box comes first");
    }
    const Run run = runScenario({QStringLiteral("close")},
                                {QStringLiteral("QT_QPA_PLATFORM=no-such-platform")});
    const QString module = QFileInfo(QStringLiteral(APP_TEST_PROGRAM)).fileName();
    // The process ends in the report: the main block does not return.
    QCOMPARE(run.lines.size(), 1);
    QVERIFY2(
        run.lines[0].startsWith("start-up box: Application Error | Exception Exception in module " +
                                module + " at 00000000.\\r\\n"),
        qPrintable(run.lines[0]));
    QVERIFY2(run.lines[0].contains(QStringLiteral("platform plugin")), qPrintable(run.lines[0]));
    QCOMPARE(run.exitCode, 1);
  }
};

// A core application is enough, as the windows are made in the child process.
QTEST_GUILESS_MAIN(AppProgramTest)
#include "app_program_test.moc"
