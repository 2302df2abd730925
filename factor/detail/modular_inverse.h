// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Inverses modulo an odd number below 2^63.
#pragma once

#include <cstdint>

#include "factor/detail/montgomery.h"

namespace factor::detail {

// Kaliski's almost inverse: for an odd p < 2^63 and 0 < a < p with
// gcd(a, p) = 1, gives x = a^-1 * 2^k mod p and k, where bits(p) <= k <=
// 2 bits(p).  Returns false when gcd(a, p) > 1.
//
// It is the binary extended Euclidean method without halvings modulo p:
// with u = p, v = a, r = 0, s = 1 it keeps u*s + v*r = p, so while u and v
// are at least 1, r and s stay at most p, and r ends at most 2p < 2^64.
// Each round takes the smaller odd value from the larger and strips the
// factors of 2 of the difference, so u + v falls and the loop ends; the
// two cases mirror each other, and are done branch-free by swapping the
// pairs (u, s) and (v, r).
inline bool almost_inverse(std::uint64_t a, std::uint64_t p, std::uint64_t& x,
                           unsigned& k) noexcept {
  std::uint64_t u = p;
  std::uint64_t v = a;
  std::uint64_t r = 0;
  std::uint64_t s = 1;
  k = static_cast<unsigned>(__builtin_ctzll(v));
  v >>= k;
  // `swapped` tells whether (u, s) and (v, r) have traded places.
  std::uint64_t swapped = 0;
  while (u != v) {
    // Make (u, s) the pair with the larger value.
    const std::uint64_t swap = u < v ? ~std::uint64_t{0} : 0U;
    const std::uint64_t du = (u ^ v) & swap;
    u ^= du;
    v ^= du;
    const std::uint64_t dr = (s ^ r) & swap;
    s ^= dr;
    r ^= dr;
    swapped ^= swap;
    u -= v;
    r += s;
    const auto t = static_cast<unsigned>(__builtin_ctzll(u));
    u >>= t;
    s <<= t;
    k += t;
  }
  if (u != 1U) {
    return false;  // gcd(a, p) = u
  }
  if (swapped != 0U) {
    const std::uint64_t t = r;
    r = s;
    s = t;
  }
  // The last round, v - u = 0: s += r, r doubles.
  r <<= 1U;
  ++k;
  if (r >= p) {
    r -= p;
  }
  x = p - r;
  return true;
}

// Inverses of held values modulo an odd n < 2^63 (held as x*R mod n, R =
// 2^64), with the constant they need, R^2 mod n, made once for n: it costs
// a 128-bit remainder, more than the arithmetic's own constants.
class InverseInForm {
 public:
  explicit InverseInForm(const Montgomery63& m) noexcept
      : m_(m), r_squared_(m.to_form(m.one().word())) {}

  [[nodiscard]] const Montgomery63& arithmetic() const noexcept { return m_; }
  // The held value of R itself, R^2 mod n.
  [[nodiscard]] Reduced r_squared() const noexcept { return r_squared_; }

  // The held value of x^-1 for a held value x; 0 when x has no inverse.
  [[nodiscard]] Reduced of(Reduced x) const noexcept {
    std::uint64_t y = 0;
    unsigned k = 0;
    if (x.word() == 0U || !almost_inverse(x.word(), m_.modulus(), y, k)) {
      return Reduced(0);
    }
    // y = (xR)^-1 * 2^k; the held value of x^-1 is (xR)^-1 * R^2
    // = y * 2^128 / 2^k.  Two multiplications by R^2 give y * 2^128, and
    // REDC of a value shifted left by 64 - s divides by 2^s.
    Reduced result = m_.multiply(m_.multiply(Reduced(y), r_squared_), r_squared_);
    while (k > 0) {
      const unsigned s = k < 64 ? k : 64;
      result = m_.redc(static_cast<uint128>(result.word()) << (64U - s));
      k -= s;
    }
    return result;
  }

 private:
  Montgomery63 m_;
  Reduced r_squared_;
};

}  // namespace factor::detail
