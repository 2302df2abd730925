// Brent's rho as in pollard_rho.cpp, on four sequences x -> x^2 + c with
// four different c, stepped in turn.  A step of one sequence is three
// dependent multiplications, each waiting for the one before, so a single
// sequence leaves the multiplier idle most of the time; four steps side by
// side take little longer than one.  The first of the four to close its
// cycle modulo a prime of n ends the search, and the least of four such
// times is about half of one: the divisor comes in about half the rounds.
//
// The arithmetic is Montgomery form with R = 2^64, never fully reduced.
// For a, b < 4n, ab < 16n^2 <= n * 2^64 when n <= 2^60, which REDC takes;
// REDC's quotient high - mn_high lies in (-n, n), so adding n gives a
// value in (0, 2n) with no comparison.  A value plus c (c < n) is below 3n,
// and a difference x - y of two values in (0, 2n), taken as x + 2n - y,
// lies in (0, 4n).  Products are never 0, and every value is congruent to
// the exact one, which is all a gcd with n needs.
#include "factor/detail/pollard_rho_lanes.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "factor/detail/gcd.h"
#include "factor/detail/inverse.h"
#include "factor/detail/uint128.h"

namespace factor::detail {

namespace {

constexpr std::size_t kLanes = 4;
using Lanes = std::array<std::uint64_t, kLanes>;

// The differences of one batch go into one product and one gcd.
constexpr std::uint64_t kBatch = 32;
// Brent's first window.  Every prime here is at least 4139, and a cycle
// that short is rare, so the shorter windows would cost a gcd each and
// seldom find anything; a longer cycle has a multiple in a later window.
constexpr std::uint64_t kFirstWindow = 8;

// f(0), ..., f(3): indices the compiler sees as constants, so that the
// lanes' values stay in registers.
template <class F>
void each_lane(F f) {
  f(0);
  f(1);
  f(2);
  f(3);
}
static_assert(kLanes == 4);

class Arithmetic {
 public:
  explicit Arithmetic(std::uint64_t n) noexcept
      : n_(n), n_inv_(inverse_mod_2_64(n)), one_((0U - n) % n) {}

  [[nodiscard]] std::uint64_t modulus() const noexcept { return n_; }
  [[nodiscard]] std::uint64_t one() const noexcept { return one_; }

  // a, b < 4n: the product in (0, 2n).
  [[nodiscard]] std::uint64_t mul(std::uint64_t a, std::uint64_t b) const noexcept {
    const uint128 t = static_cast<uint128>(a) * b;
    const auto low = static_cast<std::uint64_t>(t);
    const auto high = static_cast<std::uint64_t>(t >> 64U);
    return high + (n_ - mul_high(low * n_inv_, n_));
  }
  // s in (0, 2n), c < n: (s + c)^2, in (0, 2n).
  [[nodiscard]] std::uint64_t step(std::uint64_t s, std::uint64_t c) const noexcept {
    return mul(s + c, s + c);
  }
  // x, y in (0, 2n): x - y, in (0, 4n).
  [[nodiscard]] std::uint64_t difference(std::uint64_t x, std::uint64_t y) const noexcept {
    return x + (2 * n_ - y);
  }
  // c < n: c + 1 in form, below n.
  [[nodiscard]] std::uint64_t next(std::uint64_t c) const noexcept {
    return c >= n_ - one_ ? c - (n_ - one_) : c + one_;
  }

 private:
  std::uint64_t n_;
  std::uint64_t n_inv_;  // n^-1 mod 2^64
  std::uint64_t one_;    // 2^64 mod n, the form of 1
};

// One lane replayed step by step from `saved`, after its batch's product
// held every prime of n: the first step whose difference shares a factor
// with n.  n when that step's difference is 0 modulo n.
std::uint64_t replay(const Arithmetic& m, std::uint64_t x, std::uint64_t saved,
                     std::uint64_t c) noexcept {
  std::uint64_t y = saved;
  std::uint64_t g = 1;
  do {
    y = m.step(y, c);
    g = gcd_with_odd(m.difference(x, y), m.modulus());
  } while (g == 1);
  return g;
}

// One run of the four lanes with the constants c (in form, below n), the
// values kept as squares s = x^2 as in pollard_rho.cpp.  Returns a proper
// divisor, or n when all four fail.
std::uint64_t run(const Arithmetic& m, const Lanes& c) noexcept {
  const std::uint64_t n = m.modulus();
  Lanes y;
  Lanes product;
  y.fill(m.one());
  product.fill(m.one());
  Lanes x = y;
  Lanes saved = y;
  std::uint64_t g = 1;
  for (std::uint64_t r = kFirstWindow; g == 1; r *= 2) {
    x = y;
    for (std::uint64_t i = 0; i < r; ++i) {
      each_lane([&](std::size_t j) { y[j] = m.step(y[j], c[j]); });
    }
    for (std::uint64_t k = 0; k < r && g == 1; k += kBatch) {
      saved = y;
      const std::uint64_t steps = std::min(kBatch, r - k);
      for (std::uint64_t i = 0; i < steps; ++i) {
        each_lane([&](std::size_t j) {
          y[j] = m.step(y[j], c[j]);
          product[j] = m.mul(product[j], m.difference(x[j], y[j]));
        });
      }
      g = gcd_with_odd(m.mul(m.mul(product[0], product[1]), m.mul(product[2], product[3])), n);
    }
  }
  if (g != n) {
    return g;
  }
  // Every prime of n came out in this batch.  gcd(ab, n) = 1 only when both
  // gcd(a, n) and gcd(b, n) are 1, so some lane's product shares a factor
  // with n: a lane with a proper divisor gives it, and a lane whose product
  // holds all of n is replayed.
  Lanes lane_gcd;
  each_lane([&](std::size_t j) { lane_gcd[j] = gcd_with_odd(product[j], n); });
  for (std::size_t j = 0; j < kLanes; ++j) {
    if (lane_gcd[j] != 1U && lane_gcd[j] != n) {
      return lane_gcd[j];
    }
  }
  for (std::size_t j = 0; j < kLanes; ++j) {
    if (lane_gcd[j] == n) {
      const std::uint64_t divisor = replay(m, x[j], saved[j], c[j]);
      if (divisor != n) {
        return divisor;
      }
    }
  }
  return n;
}

}  // namespace

std::uint64_t find_divisor_rho_lanes(std::uint64_t n) noexcept {
  const Arithmetic m(n);
  // c = 1, 2, 3, 4, then 5 to 8 and so on: as in pollard_rho.cpp, a run
  // fails only when the cycles modulo all the primes of n close at the
  // same step in every lane, and new constants soon succeed.
  std::uint64_t c = m.one();
  for (;;) {
    Lanes constants;
    each_lane([&](std::size_t j) {
      constants[j] = c;
      c = m.next(c);
    });
    const std::uint64_t g = run(m, constants);
    if (g != n) {
      return g;
    }
  }
}

}  // namespace factor::detail
