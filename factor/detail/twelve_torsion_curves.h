// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Montgomery curves B*y^2 = x^3 + A*x^2 + x with a rational point of order
// 12, and a start point of infinite order on each, for the curve method.
//
// Every such curve has a group order divisible by 12 modulo any prime of
// good reduction, and on average by more factors of 2 (11/3) than the
// curves of Suyama's family (10/3), so its orders are a third of a bit
// smoother, and each curve likelier to succeed for the same work.
//
// The family comes from the multiples k*G of G = (4, 4) on the curve
// v^2 = u^3 - 12u, which has rank 1: with u the first coordinate of k*G,
//   t^2 = (u^2 - 12) / (4u),  a = (t^2 - 1) / (t^2 + 3),
//   A = (-3a^4 - 6a^2 + 1) / (4a^3),  B = (a^2 - 1)^2 / (4a^3),
// and the start point has x0 = (3a^2 + 1) / (4a).  The curves method needs
// x0 and (A + 2)/4 = -(a - 1)^3 (3a + 1) / (16a^3).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "factor/detail/gcd.h"
#include "factor/detail/modular_inverse.h"
#include "factor/detail/montgomery.h"

namespace factor::detail {

// The family's curves modulo n, one after another: the k-th comes from
// kG, and the multiples G, 2G, 3G, ... are kept in projective coordinates
// (X : Y : Z), u = X/Z and v = Y/Z, each held in Montgomery form, as are the
// small constants of the formulas, made once for n.
class TwelveTorsionFamily {
 public:
  explicit TwelveTorsionFamily(const InverseInForm& inverse) noexcept
      : inverse_(inverse),
        three_(small(3)),
        four_(small(4)),
        twelve_(small(12)),
        sixteen_(small(16)),
        x_(four_),
        y_(four_),
        z_(inverse.arithmetic().one()) {}

  // The next K curves, one per lane: x0 and (A + 2)/4 in Montgomery form.
  // With u = X/Z of the multiple,
  //   a = (X^2 - 12Z^2 - 4XZ) / (X^2 - 12Z^2 + 12XZ) = c/d,
  //   (A + 2)/4 = (d - c)^3 (3c + d) / (16 c^3 d),
  //   x0 = 4c^2 (3c^2 + d^2) / (16 c^3 d),
  // and all the lanes share one inversion of their denominators
  // (Montgomery's trick).  The curves of G and 2G have small parameters,
  // taken from kFirstCurves at the cost of a few multiplications instead of
  // these formulas.  Returns 1 with the curves, or the gcd with n of a
  // denominator that has no inverse.
  template <std::size_t K>
  std::uint64_t next_curves(std::array<Reduced, K>& x0, std::array<Reduced, K>& a24) noexcept {
    const Montgomery63& m = inverse_.arithmetic();
    std::array<Reduced, K> denominator{};
    std::array<Reduced, K> prefix{};
    for (std::size_t k = 0; k < K; ++k) {
      if (k_ <= kFirstCurves.size()) {
        const FirstCurve& curve = kFirstCurves[k_ - 1];
        a24[k] = signed_small(curve.a24);
        x0[k] = signed_small(curve.x0);
        denominator[k] = small(curve.denominator);
        prefix[k] = k == 0 ? denominator[0] : m.multiply(prefix[k - 1], denominator[k]);
        advance();
        continue;
      }
      const Reduced xz = m.multiply(x_, z_);
      const Reduced w = m.subtract(m.square(x_), m.multiply(twelve_, m.square(z_)));
      advance();
      const Reduced c = m.subtract(w, m.multiply(four_, xz));
      const Reduced d = m.add(w, m.multiply(twelve_, xz));
      const Reduced cc = m.square(c);
      const Reduced d_minus_c = m.subtract(d, c);
      a24[k] =
          m.multiply(m.multiply(m.square(d_minus_c), d_minus_c), m.add(m.multiply(three_, c), d));
      x0[k] = m.multiply(m.multiply(four_, cc), m.add(m.multiply(three_, cc), m.square(d)));
      denominator[k] = m.multiply(sixteen_, m.multiply(m.multiply(cc, c), d));
      prefix[k] = k == 0 ? denominator[0] : m.multiply(prefix[k - 1], denominator[k]);
    }
    Reduced inverse = inverse_.of(prefix[K - 1]);
    if (inverse.word() == 0U) {
      return gcd_with_odd(prefix[K - 1].word(), m.modulus());
    }
    for (std::size_t k = K; k-- > 0;) {
      const Reduced single = k == 0 ? inverse : m.multiply(inverse, prefix[k - 1]);
      inverse = m.multiply(inverse, denominator[k]);
      x0[k] = m.multiply(x0[k], single);
      a24[k] = m.multiply(a24[k], single);
    }
    return 1;
  }

 private:
  // On to the next multiple.  2G = (49/4, -329/8) is given outright, as
  // the addition below needs two different points; after it, kG + G with
  // G = (4, 4) costs nine multiplications:
  //   p = 4Z - Y, q = 4Z - X, e = p^2 Z - q^3 - 2 q^2 X,
  //   X' = q e, Y' = p (q^2 X - e) - q^3 Y, Z' = q^3 Z.
  // A Z' that shares a prime with n only makes the setup's inversion fail,
  // and the gcd that takes its place is a divisor like any other.
  void advance() noexcept {
    ++k_;
    const Montgomery63& m = inverse_.arithmetic();
    if (k_ == 2) {
      x_ = small(98);
      y_ = m.subtract(Reduced(0), small(329));
      z_ = small(8);
      return;
    }
    const Reduced four_z = m.multiply(four_, z_);
    const Reduced p = m.subtract(four_z, y_);
    const Reduced q = m.subtract(four_z, x_);
    const Reduced qq = m.square(q);
    const Reduced qqq = m.multiply(qq, q);
    const Reduced qqx = m.multiply(qq, x_);
    const Reduced e = m.subtract(m.subtract(m.multiply(m.square(p), z_), qqq), m.add(qqx, qqx));
    x_ = m.multiply(q, e);
    y_ = m.subtract(m.multiply(p, m.subtract(qqx, e)), m.multiply(qqq, y_));
    z_ = m.multiply(qqq, z_);
  }

  // x in the form, for a small x: REDC of x * R^2, which is below n * R
  // for any x below R, so it costs one multiplication where to_form costs a
  // division.
  [[nodiscard]] Reduced small(std::uint64_t x) const noexcept {
    return inverse_.arithmetic().redc(static_cast<uint128>(x) * inverse_.r_squared().word());
  }
  [[nodiscard]] Reduced signed_small(std::int64_t x) const noexcept {
    const Reduced magnitude = small(static_cast<std::uint64_t>(x < 0 ? -x : x));
    return x < 0 ? inverse_.arithmetic().subtract(Reduced(0), magnitude) : magnitude;
  }

  // The curves of G and 2G as fractions over a common denominator, from
  // the formulas of next_curves over the rationals: a = -3/13 and 1425/4561.
  struct FirstCurve {
    std::int64_t a24;
    std::int64_t x0;
    std::uint64_t denominator;
  };
  static constexpr std::array<FirstCurve, 2> kFirstCurves{
      {{-1024, -441, 351}, {17031930904576, 13653209750625, 13197894890625}}};

  InverseInForm inverse_;
  Reduced three_;
  Reduced four_;
  Reduced twelve_;
  Reduced sixteen_;
  Reduced x_;
  Reduced y_;
  Reduced z_;
  unsigned k_ = 1;  // the current multiple is k_ * G
};

}  // namespace factor::detail
