// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "factor/detail/pollard_rho.h"

#include <algorithm>

#include "factor/detail/arithmetic_by_size.h"
#include "factor/detail/gcd.h"
#include "factor/detail/montgomery.h"
#include "factor/detail/tuning.h"

namespace factor::detail {

namespace {

// One run of Brent's variant of Pollard's rho on x -> x^2 + c (mod n), in
// Montgomery form.  Modulo each prime p of n the sequence is eventually
// periodic; once the doubling window r exceeds the tail and the period,
// some difference x - y is divisible by p, so the loop ends.  The gcd is
// taken of a product of up to kRhoBatch differences, so that one gcd serves
// many steps; when the product turns out to hold every prime of n
// (gcd == n), the last batch is replayed one step at a time.  Returns n
// when this c fails, and a proper divisor otherwise.
//
// The values kept are the squares s = x^2 rather than x = s + c: the
// differences are the same, and each goes only into a product, so the
// arithmetic M may leave the squares, their sums with c and their
// differences unreduced, as its Value and Operand types say.
template <ModularArithmetic M>
std::uint64_t brent_run(const M& m, Reduced c) noexcept {
  using Value = typename M::Value;
  const std::uint64_t n = m.modulus();
  auto step = [&](Value s) { return m.square(m.add(s, c)); };

  Value y = m.one();  // any start works; 1 in form
  Value x = y;
  Value saved = y;
  Value product = m.one();
  std::uint64_t g = 1;
  for (std::uint64_t r = kRhoFirstWindow; g == 1; r *= 2) {
    x = y;
    for (std::uint64_t i = 0; i < r; ++i) {
      y = step(y);
    }
    for (std::uint64_t k = 0; k < r && g == 1; k += kRhoBatch) {
      saved = y;
      const std::uint64_t steps = std::min(kRhoBatch, r - k);
      for (std::uint64_t i = 0; i < steps; ++i) {
        y = step(y);
        // A difference of held values is the held value of the difference.
        product = m.multiply(product, m.subtract(x, y));
      }
      g = gcd_with_odd(product.word(), n);
    }
  }
  if (g == n) {
    // Replay the last batch step by step from where it started.
    y = saved;
    do {
      y = step(y);
      g = gcd_with_odd(m.reduce(m.subtract(x, y)).word(), n);
    } while (g == 1);
  }
  return g;  // n when this c failed
}

template <ModularArithmetic M>
std::uint64_t find_divisor_with(const M& m) noexcept {
  const std::uint64_t n = m.modulus();
  // Each c gives a different pseudo-random map; a run fails only when the
  // cycles modulo all the primes of n close at the same step, so a new c
  // soon succeeds.  No bound on the number of c is proved, but no n below
  // 2^64 is known that needs more than a few.
  const Montgomery63 r = m.reduced_arithmetic();
  Reduced c = r.one();
  for (;;) {
    const std::uint64_t g = brent_run(m, c);
    if (g != n) {
      return g;
    }
    c = r.add(c, r.one());
  }
}

}  // namespace

std::uint64_t find_divisor_rho(std::uint64_t n) noexcept {
  return with_arithmetic_for<Unreduced::kProducts>(
      n, [](const auto& m) { return find_divisor_with(m); });
}

}  // namespace factor::detail
