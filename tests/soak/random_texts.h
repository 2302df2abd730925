// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Random texts such as a person types or pastes into the input box.
#pragma once

#include <QString>

#include <cstdint>
#include <random>

namespace soak {

// Each call gives one text of one of these kinds, in about equal shares:
// decimal numbers of every size with blanks, signs and trailing rubbish;
// hexadecimal numbers after each prefix; texts that give no number above 0;
// texts of 20 characters and more; texts with Cyrillic letters (the Cyrillic
// х among them) and characters that code page 1251 lacks.
class RandomTexts {
 public:
  explicit RandomTexts(std::uint64_t seed) : random_(seed) {}
  QString next();

 private:
  std::uint64_t below(std::uint64_t bound) { return random_() % bound; }
  QString decimal();
  QString hexadecimal();
  QString noNumber();
  QString tooLong();
  QString cyrillic();
  QString decoration(const QString& number);

  std::mt19937_64 random_;
};

}  // namespace soak
