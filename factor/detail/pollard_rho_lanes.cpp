// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Brent's rho as in pollard_rho.cpp, on kRhoLanes sequences x -> x^2 + c
// with different c, stepped in turn.  A step of one sequence is three
// dependent multiplications, each waiting for the one before, so a single
// sequence leaves the multiplier idle most of the time; four steps side by
// side take little longer than one.  The first of the four to close its
// cycle modulo a prime of n ends the search, and the least of four such
// times is about half of one: the divisor comes in about half the rounds.
//
// The arithmetic is the one arithmetic_by_size.h picks for n; below 2^60,
// where the search sends it every modulus, that is Montgomery60, never
// fully reduced: the squares in [0, 2n), a square plus c (c < n) below 3n,
// and a difference in [0, 4n), each congruent to the exact value, which is
// all a gcd with n needs.
#include "factor/detail/pollard_rho_lanes.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "factor/detail/arithmetic_by_size.h"
#include "factor/detail/gcd.h"
#include "factor/detail/lanes.h"
#include "factor/detail/montgomery.h"
#include "factor/detail/tuning.h"

namespace factor::detail {

namespace {

template <class V>
using Lanes = std::array<V, kRhoLanes>;

// One lane replayed step by step from `saved`, after its batch's product
// held every prime of n: the first step whose difference shares a factor
// with n.  n when that step's difference is 0 modulo n.
template <ModularArithmetic M>
std::uint64_t replay(const M& m, typename M::Value x, typename M::Value saved, Reduced c) noexcept {
  typename M::Value y = saved;
  std::uint64_t g = 1;
  do {
    y = m.square(m.add(y, c));
    g = gcd_with_odd(m.reduce(m.subtract(x, y)).word(), m.modulus());
  } while (g == 1);
  return g;
}

// One run of the lanes with the constants c (in form, below n), the
// values kept as squares s = x^2 as in pollard_rho.cpp.  Returns a proper
// divisor, or n when every lane fails.
template <ModularArithmetic M>
std::uint64_t run(const M& m, const Lanes<Reduced>& c) noexcept {
  using Value = typename M::Value;
  const std::uint64_t n = m.modulus();
  Lanes<Value> y;
  Lanes<Value> product;
  y.fill(m.one());
  product.fill(m.one());
  Lanes<Value> x = y;
  Lanes<Value> saved = y;
  std::uint64_t g = 1;
  for (std::uint64_t r = kRhoLanesFirstWindow; g == 1; r *= 2) {
    x = y;
    for (std::uint64_t i = 0; i < r; ++i) {
      FACTORIZER_FOR_EACH_LANE(j, kRhoLanes) { y[j] = m.square(m.add(y[j], c[j])); }
    }
    for (std::uint64_t k = 0; k < r && g == 1; k += kRhoLanesBatch) {
      saved = y;
      const std::uint64_t steps = std::min(kRhoLanesBatch, r - k);
      for (std::uint64_t i = 0; i < steps; ++i) {
        FACTORIZER_FOR_EACH_LANE(j, kRhoLanes) {
          y[j] = m.square(m.add(y[j], c[j]));
          product[j] = m.multiply(product[j], m.subtract(x[j], y[j]));
        }
      }
      static_assert(kRhoLanes == 4);
      g = gcd_with_odd(
          m.multiply(m.multiply(product[0], product[1]), m.multiply(product[2], product[3])).word(),
          n);
    }
  }
  if (g != n) {
    return g;
  }
  // Every prime of n came out in this batch.  gcd(ab, n) = 1 only when both
  // gcd(a, n) and gcd(b, n) are 1, so some lane's product shares a factor
  // with n: a lane with a proper divisor gives it, and a lane whose product
  // holds all of n is replayed.
  Lanes<std::uint64_t> lane_gcd;
  FACTORIZER_FOR_EACH_LANE(j, kRhoLanes) { lane_gcd[j] = gcd_with_odd(product[j].word(), n); }
  for (std::size_t j = 0; j < kRhoLanes; ++j) {
    if (lane_gcd[j] != 1U && lane_gcd[j] != n) {
      return lane_gcd[j];
    }
  }
  for (std::size_t j = 0; j < kRhoLanes; ++j) {
    if (lane_gcd[j] == n) {
      const std::uint64_t divisor = replay(m, x[j], saved[j], c[j]);
      if (divisor != n) {
        return divisor;
      }
    }
  }
  return n;
}

template <ModularArithmetic M>
std::uint64_t find_divisor_with(const M& m) noexcept {
  const std::uint64_t n = m.modulus();
  const Montgomery63 r = m.reduced_arithmetic();
  // c = 1, 2, 3, 4, then 5 to 8 and so on: as in pollard_rho.cpp, a run
  // fails only when the cycles modulo all the primes of n close at the
  // same step in every lane, and new constants soon succeed.
  Reduced c = r.one();
  for (;;) {
    Lanes<Reduced> constants;
    FACTORIZER_FOR_EACH_LANE(j, kRhoLanes) {
      constants[j] = c;
      c = r.add(c, r.one());
    }
    const std::uint64_t g = run(m, constants);
    if (g != n) {
      return g;
    }
  }
}

}  // namespace

std::uint64_t find_divisor_rho_lanes(std::uint64_t n) noexcept {
  return with_arithmetic_for<Unreduced::kProducts>(
      n, [](const auto& m) { return find_divisor_with(m); });
}

}  // namespace factor::detail
