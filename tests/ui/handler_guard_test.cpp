// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// A failure inside a window handler never leaves it: it goes to the sink.
#include <QtTest>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "ui/handler_guard.h"

class HandlerGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ui::setFailureSink({}); }

  void aFailureGoesToTheSink() {
    std::string seen;
    ui::setFailureSink([&seen](const std::exception_ptr& failure) {
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        seen = e.what();
      }
    });
    bool ranToTheThrow = false;
    ui::runHandler([&ranToTheThrow] {
      ranToTheThrow = true;
      throw std::runtime_error("Out of system resources");
    });
    QVERIFY(ranToTheThrow);
    QCOMPARE(QString::fromStdString(seen), QStringLiteral("Out of system resources"));
  }

  void aBodyThatSucceedsReportsNothing() {
    int reports = 0;
    ui::setFailureSink([&reports](const std::exception_ptr&) { ++reports; });
    int runs = 0;
    ui::runHandler([&runs] { ++runs; });
    QCOMPARE(runs, 1);
    QCOMPARE(reports, 0);
  }

  void nothingEscapesWithoutASinkOrFromAFailingSink() {
    ui::runHandler([] { throw std::bad_alloc(); });
    ui::setFailureSink([](const std::exception_ptr&) { throw std::bad_alloc(); });
    ui::runHandler([] { throw 42; });
  }
};

QTEST_GUILESS_MAIN(HandlerGuardTest)
#include "handler_guard_test.moc"
