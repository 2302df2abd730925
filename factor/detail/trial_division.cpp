// Divisibility by multiplication: for an odd p with inverse p' modulo 2^64,
// p divides n exactly when n * p' mod 2^64 <= (2^64 - 1) / p.  The map
// n -> n * p' is a bijection of the 64-bit numbers that takes the multiples
// k*p (k <= (2^64 - 1) / p) to k itself, so every other n lands above that
// bound.  One multiplication and one comparison replace a division.
#include "trial_division.h"

#include <array>

#include "inverse.h"
#include "small_primes.h"

namespace factor::detail {

namespace {

constexpr std::size_t kCount = kTrialBlock * kTrialBlocks;

struct Divisibility {
  std::uint64_t inverse;       // p^-1 mod 2^64
  std::uint64_t max_quotient;  // (2^64 - 1) / p
};

constexpr auto kPrimes = first_odd_primes<kCount + 1>();
static_assert(kPrimes[kCount] == kTrialBound);

constexpr std::array<Divisibility, kCount> make_divisibility() {
  std::array<Divisibility, kCount> table{};
  for (std::size_t i = 0; i < kCount; ++i) {
    table[i] = {inverse_mod_2_64(kPrimes[i]), ~std::uint64_t{0} / kPrimes[i]};
  }
  return table;
}
constexpr auto kDivisibility = make_divisibility();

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

}  // namespace

TrialResult trial_divide(std::uint64_t n, std::size_t first, std::size_t last) noexcept {
  for (std::size_t b = first; b < last; ++b) {
    const Divisibility* block = &kDivisibility[b * kTrialBlock];
    // All eight products first, so that they overlap; a hit is rare.
    bool any = false;
    for (std::size_t i = 0; i < kTrialBlock; ++i) {
      any |= n * block[i].inverse <= block[i].max_quotient;
    }
    if (any) {
      for (std::size_t i = 0;; ++i) {
        if (n * block[i].inverse <= block[i].max_quotient) {
          return {TrialResult::kDivisor, kPrimes[b * kTrialBlock + i]};
        }
      }
    }
    if (kBlockSquares[b] >= n) {
      return {TrialResult::kPrime, n};
    }
  }
  return {TrialResult::kUnknown, 0};
}

}  // namespace factor::detail
