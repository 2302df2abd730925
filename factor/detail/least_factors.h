// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// A table of the least prime factors of the odd numbers below 2^20, one
// byte each (512 KiB).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "factor/detail/divisibility.h"
#include "factor/detail/search_bounds.h"
#include "factor/detail/small_primes.h"
#include "factor/detail/tuning.h"

namespace factor::detail {

// The odd primes below 2^10, the square root of the bound, from position 1
// on, each with its inverse modulo 2^32 (position 0 is left empty).
inline constexpr std::size_t kLeastFactorPrimes = 171;

struct LeastFactor {
  std::uint32_t prime;
  std::uint32_t inverse;
};

inline constexpr std::array<LeastFactor, kLeastFactorPrimes + 1> kLeastFactor = [] {
  constexpr auto primes = first_odd_primes<kLeastFactorPrimes + 1>();
  static_assert(primes[kLeastFactorPrimes - 1] < 1024 && primes[kLeastFactorPrimes] > 1024);
  std::array<LeastFactor, kLeastFactorPrimes + 1> table{};
  for (std::size_t i = 0; i < kLeastFactorPrimes; ++i) {
    table[i + 1] = {primes[i], divisibility_by<std::uint32_t>(primes[i]).inverse};
  }
  return table;
}();

// Entry n / 2 for the odd n: the position in kLeastFactor of its least
// prime factor, 0 for a prime (and for 1).
extern const std::array<std::uint8_t, kLeastFactorsBelow / 2> kLeastFactorPosition;

}  // namespace factor::detail
