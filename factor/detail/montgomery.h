// Arithmetic modulo an odd n < 2^64 in Montgomery form (R = 2^64).
//
// A residue x is held as x*R mod n.  The product of two held values a*b < n^2
// < n*R, which is exactly the range REDC accepts; REDC returns a value below
// n, so every held value stays in [0, n) and nothing overflows.
#pragma once

#include <cstdint>

#include "uint128.h"

namespace factor::detail {

class Montgomery {
 public:
  explicit Montgomery(std::uint64_t odd_modulus) noexcept
      : n_(odd_modulus), n_inv_(inverse_mod_2_64(odd_modulus)) {
    // R mod n and R^2 mod n, for converting into the form.
    r1_ = static_cast<std::uint64_t>((uint128{1} << 64U) % n_);
    r2_ = static_cast<std::uint64_t>((static_cast<uint128>(r1_) * r1_) % n_);
  }

  [[nodiscard]] std::uint64_t modulus() const noexcept { return n_; }
  [[nodiscard]] std::uint64_t one() const noexcept { return r1_; }

  [[nodiscard]] std::uint64_t to_form(std::uint64_t x) const noexcept {
    return mul(x % n_, r2_);
  }
  [[nodiscard]] std::uint64_t from_form(std::uint64_t x) const noexcept {
    return redc(x);
  }

  [[nodiscard]] std::uint64_t mul(std::uint64_t a, std::uint64_t b) const noexcept {
    return redc(static_cast<uint128>(a) * b);
  }

  [[nodiscard]] std::uint64_t add(std::uint64_t a, std::uint64_t b) const noexcept {
    // a, b < n: a + b < 2n may not fit in 64 bits, so compare before adding.
    return a >= n_ - b ? a - (n_ - b) : a + b;
  }

  [[nodiscard]] std::uint64_t sub(std::uint64_t a, std::uint64_t b) const noexcept {
    return a >= b ? a - b : a + (n_ - b);
  }

  [[nodiscard]] std::uint64_t pow(std::uint64_t base, std::uint64_t exponent) const noexcept {
    std::uint64_t result = r1_;
    while (exponent != 0U) {
      if ((exponent & 1U) != 0U) {
        result = mul(result, base);
      }
      base = mul(base, base);
      exponent >>= 1U;
    }
    return result;
  }

  // The inverse of an odd a modulo 2^64 by Newton's iteration: each step
  // doubles the number of correct low bits, and a is its own inverse to
  // 3 bits, so five steps give all 64.
  static std::uint64_t inverse_mod_2_64(std::uint64_t a) noexcept {
    std::uint64_t x = a;
    for (int i = 0; i < 5; ++i) {
      x *= 2U - a * x;
    }
    return x;
  }

 private:
  // t < n * 2^64  ->  t / 2^64 mod n, in [0, n).
  [[nodiscard]] std::uint64_t redc(uint128 t) const noexcept {
    const auto low = static_cast<std::uint64_t>(t);
    const auto high = static_cast<std::uint64_t>(t >> 64U);
    const std::uint64_t m = low * n_inv_;  // m*n == low mod 2^64
    const std::uint64_t mn_high = mul_high(m, n_);
    // t - m*n is divisible by 2^64; its high half is high - mn_high, and
    // the low halves cancel exactly.
    return high >= mn_high ? high - mn_high : high + (n_ - mn_high);
  }

  std::uint64_t n_;
  std::uint64_t n_inv_;  // n^-1 mod 2^64
  std::uint64_t r1_{};
  std::uint64_t r2_{};
};

}  // namespace factor::detail
