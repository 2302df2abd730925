// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Trial division by multiplication, 64-bit (divisibility.h), eight primes
// at a time.
#include "factor/detail/trial_division.h"

#include <array>

#include "factor/detail/divisibility.h"
#include "factor/detail/small_primes.h"

namespace factor::detail {

namespace {

constexpr std::size_t kCount = kTrialBlock * kTrialBlocks;

using Divisibility = detail::Divisibility<std::uint64_t>;

constexpr auto kPrimes = first_odd_primes<kCount + 1>();
static_assert(kPrimes[kCount] == kTrialBound);

// The divisibility data of the first Count primes of a table.
template <std::size_t Count, class Prime, std::size_t N>
constexpr std::array<Divisibility, Count> divisibility_of(const std::array<Prime, N>& primes) {
  static_assert(Count <= N);
  std::array<Divisibility, Count> table{};
  for (std::size_t i = 0; i < Count; ++i) {
    table[i] = divisibility_by<std::uint64_t>(primes[i]);
  }
  return table;
}
constexpr auto kDivisibility = divisibility_of<kCount>(kPrimes);

// The square of each block's last prime: once a block is passed and this
// is at least n, no prime up to the square root of n divides n.
constexpr std::array<std::uint64_t, kTrialBlocks> make_block_squares() {
  std::array<std::uint64_t, kTrialBlocks> squares{};
  for (std::size_t b = 0; b < kTrialBlocks; ++b) {
    const std::uint64_t last = kPrimes[(b + 1) * kTrialBlock - 1];
    squares[b] = last * last;
  }
  return squares;
}
constexpr auto kBlockSquares = make_block_squares();

// The primes from kTrialBound up to kMiddleBound, in blocks of eight; the
// last block is padded with primes at or above the bound, whose
// divisibility is never reported.
constexpr std::uint64_t kPadded = kMiddleBound + 256;  // room for the padding
constexpr std::size_t kMiddleCount = [] {
  constexpr auto prime = prime_flags<kMiddleBound>();
  std::size_t count = 0;
  for (std::size_t p = kTrialBound; p < kMiddleBound; ++p) {
    if (prime[p]) {
      ++count;
    }
  }
  return (count + kTrialBlock - 1) / kTrialBlock * kTrialBlock;
}();

constexpr std::array<std::uint64_t, kMiddleCount> make_middle_primes() {
  constexpr auto prime = prime_flags<kPadded>();
  std::array<std::uint64_t, kMiddleCount> primes{};
  std::size_t i = 0;
  for (std::uint64_t p = kTrialBound; i < kMiddleCount; ++p) {
    if (p >= kPadded) {
      throw "no room for the padding";  // stops the compilation
    }
    if (prime[p]) {
      primes[i++] = p;
    }
  }
  return primes;
}
constexpr auto kMiddlePrimes = make_middle_primes();

constexpr auto kMiddleDivisibility = divisibility_of<kMiddleCount>(kMiddlePrimes);

// The position in its block of eight of the first prime that divides n, or
// kTrialBlock when none does.  All eight products first, so that they
// overlap; a hit is rare.
std::size_t first_divisor_in_block(std::uint64_t n, const Divisibility* block) noexcept {
  bool any = false;
  for (std::size_t i = 0; i < kTrialBlock; ++i) {
    any |= n * block[i].inverse <= block[i].max_quotient;
  }
  if (any) {
    for (std::size_t i = 0;; ++i) {
      if (n * block[i].inverse <= block[i].max_quotient) {
        return i;
      }
    }
  }
  return kTrialBlock;
}

}  // namespace

TrialResult trial_divide(std::uint64_t n, std::size_t first, std::size_t last) noexcept {
  for (std::size_t b = first; b < last; ++b) {
    const std::size_t i = first_divisor_in_block(n, &kDivisibility[b * kTrialBlock]);
    if (i < kTrialBlock) {
      return {TrialResult::kDivisor, kPrimes[b * kTrialBlock + i]};
    }
    if (kBlockSquares[b] >= n) {
      return {TrialResult::kPrime, n};
    }
  }
  return {TrialResult::kUnknown, 0};
}

std::uint64_t middle_prime_divisor(std::uint64_t n, std::uint64_t below) noexcept {
  for (std::size_t b = 0; b < kMiddleCount && kMiddlePrimes[b] < below; b += kTrialBlock) {
    const std::size_t i = first_divisor_in_block(n, &kMiddleDivisibility[b]);
    if (i < kTrialBlock) {
      return kMiddlePrimes[b + i] < below ? kMiddlePrimes[b + i] : 0;
    }
  }
  return 0;
}

}  // namespace factor::detail
