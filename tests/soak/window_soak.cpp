// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// A long session with the main window: many clicks of Button1 on random
// texts, each answer checked against the factor command run on the same
// texts without a window, and the process's resident memory watched.
//
//   window_soak [CLICKS [SEED]]      (run with QT_QPA_PLATFORM=offscreen)
//
// Memory is measured after the first thousand clicks, when every cache that
// a first use fills is full and every path of the divisor search has run
// once (numbers of every size are clicked first, so that no later click
// pages in code or tables for the first time), and at the end; the run fails when it has grown
// by more than the allowance below.  Exit status 0 on success, 1 on a wrong
// answer or growth.
#include <QApplication>
#include <QTest>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <random>
#include <string>

#include "factor/factor_command.h"
#include "factor/text_fields.h"
#include "tests/soak/random_texts.h"
#include "ui/auto_size_label.h"
#include "ui/code_page_1251.h"
#include "ui/edit_box.h"
#include "ui/push_button.h"
#include "ui/tform1.h"

namespace {

constexpr long kWarmUpClicks = 1000;
// Room for the allocator's own bookkeeping; a leak of even a few bytes per
// click over ten thousand clicks is well past it.
constexpr long kAllowedGrowthKiB = 256;

long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The texts of the window in the factor command's code page.
struct Texts {
  std::string input;
  std::string output;
  std::string message;
};

// Types a text key by key; each character is one key press with that text,
// so that letters beyond ASCII arrive as a keyboard layout delivers them.
void typeText(QWidget& widget, const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, text.mid(i, length),
                        Qt::NoModifier);
    i += length;
  }
}

Texts windowTexts(const TForm1& form) {
  return {ui::toCp1251(form.Edit1->text()), ui::toCp1251(form.Edit2->text()),
          ui::toCp1251(form.Label3->text())};
}

bool same(const Texts& a, const Texts& b) {
  return a.input == b.input && a.output == b.output && a.message == b.message;
}

void report(long click, const QString& typed, const Texts& expected, const Texts& got) {
  static_cast<void>(std::fprintf(
      stderr,
      "click %ld on \"%s\":\n  expected input \"%s\" output \"%s\" message \"%s\"\n"
      "  window   input \"%s\" output \"%s\" message \"%s\"\n",
      click, typed.toUtf8().constData(), ui::fromCp1251(expected.input).toUtf8().constData(),
      ui::fromCp1251(expected.output).toUtf8().constData(),
      ui::fromCp1251(expected.message).toUtf8().constData(),
      ui::fromCp1251(got.input).toUtf8().constData(),
      ui::fromCp1251(got.output).toUtf8().constData(),
      ui::fromCp1251(got.message).toUtf8().constData()));
}

// A few random numbers of each bit length, each factored by a click: the
// search takes another path, with code and tables of its own, at each size.
void clickNumbersOfEverySize(TForm1& form, std::uint64_t seed) {
  constexpr int kNumbersPerSize = 20;
  std::mt19937_64 random(seed);
  for (int bits = 1; bits <= 63; ++bits) {
    for (int i = 0; i < kNumbersPerSize; ++i) {
      const std::uint64_t top = std::uint64_t{1} << (bits - 1);
      form.Edit1->setText(QString::number(top | (random() & (top - 1))));
      QTest::mouseClick(form.Button1, Qt::LeftButton);
    }
  }
  QApplication::processEvents();
}

int runSoak(long clicks, std::uint64_t seed) {
  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    static_cast<void>(std::fprintf(stderr, "the window was not shown\n"));
    return 1;
  }
  clickNumbersOfEverySize(form, seed);
  soak::RandomTexts texts(seed);
  long memoryAfterWarmUp = residentKiB();
  long memoryPeak = 0;

  for (long click = 1; click <= clicks; ++click) {
    const QString typed = texts.next();
    // Now and then typed key by key, as a person does; else pasted whole.
    if (click % 50 == 0) {
      form.Edit1->clear();
      typeText(*form.Edit1, typed);
    } else {
      form.Edit1->setText(typed);
    }

    const Texts before = windowTexts(form);
    factor::PlainTextFields expected(before.input, before.output, before.message);
    factor::run_factor_command(expected);

    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QApplication::processEvents();  // let the window repaint

    const Texts after = windowTexts(form);
    const Texts wanted{expected.input_text(), expected.output_text(), expected.message_text()};
    if (!same(after, wanted)) {
      report(click, typed, wanted, after);
      return 1;
    }
    if (click == kWarmUpClicks) memoryAfterWarmUp = residentKiB();
    if (click > kWarmUpClicks) {
      const long now = residentKiB();
      if (now > memoryPeak) memoryPeak = now;
    }
  }

  const long memoryAtEnd = residentKiB();
  std::printf(
      "%ld clicks, seed %llu: resident memory %ld KiB after %ld clicks, %ld KiB at the end "
      "(peak %ld KiB)\n",
      clicks, static_cast<unsigned long long>(seed), memoryAfterWarmUp, kWarmUpClicks, memoryAtEnd,
      memoryPeak);
  if (clicks > kWarmUpClicks && memoryPeak - memoryAfterWarmUp > kAllowedGrowthKiB) {
    static_cast<void>(std::fprintf(stderr,
                                   "resident memory grew by %ld KiB after the first %ld clicks\n",
                                   memoryPeak - memoryAfterWarmUp, kWarmUpClicks));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const long clicks = arguments.size() > 1 ? arguments.at(1).toLong() : 10000;
    const std::uint64_t seed = arguments.size() > 2 ? arguments.at(2).toULongLong() : 1;
    return runSoak(clicks, seed);
  } catch (const std::exception& error) {
    static_cast<void>(std::fprintf(stderr, "%s\n", error.what()));
    return 1;
  }
}
