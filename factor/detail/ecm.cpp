// Lenstra's elliptic-curve method on Montgomery curves B*y^2 = x^3 + A*x^2 + x,
// with x-only (X:Z) arithmetic modulo n.
//
// Why it finds a factor: modulo a prime p of n the curve is a group of some
// order near p.  Stage 1 multiplies a point by every prime power up to B1;
// when that order has no prime factor above B1, the result is the group's
// zero modulo p, which shows as Z = 0 mod p, and gcd(Z, n) gives a divisor.
// Stage 2 lets the order have one prime factor q in (B1, B2]: it needs
// q*Q = 0, that is x(i*W*Q) = x(j*Q) for q = i*W +- j, and multiplies all
// the cross differences X_i*Z_j - X_j*Z_i into one number for one gcd.
// Each curve has a different order modulo p, so some curve succeeds.  Every
// divisor returned is checked by the gcd itself, so an answer is exact
// whatever the curves do.
//
// The curves follow Suyama's parametrization, whose group orders are all
// divisible by 12; that makes them smoother than random numbers of the same
// size.
#include "ecm.h"

#include <array>
#include <cstddef>

#include "gcd.h"
#include "modular_inverse.h"
#include "montgomery.h"
#include "prac.h"
#include "small_primes.h"

namespace factor::detail {

namespace {

// ---- Plans, computed at compile time --------------------------------------

// Stage 1 multiplies by every odd prime power up to B1 (the largest power
// of each prime that is at most B1), each by its own PRAC chain, and then
// by the largest power of 2 up to B1, by doublings.
template <unsigned B1>
constexpr std::size_t stage1_length() {
  constexpr auto prime = prime_flags<B1 + 1>();
  std::size_t length = 0;
  for (std::uint64_t p = 3; p <= B1; p += 2) {
    if (prime[p]) {
      const std::size_t steps = prac::best_chain(p).length + 1;
      for (std::uint64_t power = p; power <= B1; power *= p) {
        length += steps;
      }
    }
  }
  return length;
}

template <unsigned B1>
struct Stage1Plan {
  std::array<std::uint8_t, stage1_length<B1>()> steps{};
  unsigned twos = 0;

  constexpr Stage1Plan() {
    constexpr auto prime = prime_flags<B1 + 1>();
    std::size_t at = 0;
    for (std::uint64_t p = 3; p <= B1; p += 2) {
      if (!prime[p]) {
        continue;
      }
      const prac::Chain chain = prac::best_chain(p);
      if (chain.cost == 0) {
        throw "no chain";  // stops the compilation
      }
      for (std::uint64_t power = p; power <= B1; power *= p) {
        for (std::size_t i = 0; i < chain.length; ++i) {
          steps[at++] = chain.steps[i];
        }
        steps[at++] = prac::kEnd;
      }
    }
    for (std::uint64_t power = 2; power <= B1; power *= 2) {
      ++twos;
    }
  }
};

// Stage 2 with giant step W: the odd j < W/2 prime to W are the baby steps,
// and every prime q in (B1, B2] is i*W +- j for one giant i and one baby j,
// since q is odd and prime to W.  For each giant, a mask of the babies j
// with i*W - j or i*W + j prime in (B1, B2].
template <unsigned W>
constexpr std::size_t baby_count() {
  std::size_t count = 0;
  for (unsigned j = 1; j < W / 2; j += 2) {
    unsigned a = j;
    unsigned b = W;
    while (b != 0) {
      const unsigned t = a % b;
      a = b;
      b = t;
    }
    count += a == 1 ? 1 : 0;
  }
  return count;
}

template <unsigned B1, unsigned B2, unsigned W>
struct Stage2Plan {
  static constexpr std::size_t kBabies = baby_count<W>();
  static constexpr unsigned kFirstGiant = (B1 + W / 2) / W;
  static constexpr unsigned kLastGiant = (B2 + W / 2) / W;
  static constexpr std::size_t kGiants = kLastGiant - kFirstGiant + 1;
  static_assert(kBabies <= 64);

  std::array<unsigned, kBabies> babies{};
  std::array<std::uint64_t, kGiants> masks{};

  constexpr Stage2Plan() {
    std::size_t count = 0;
    for (unsigned j = 1; j < W / 2; j += 2) {
      unsigned a = j;
      unsigned b = W;
      while (b != 0) {
        const unsigned t = a % b;
        a = b;
        b = t;
      }
      if (a == 1) {
        babies[count++] = j;
      }
    }
    constexpr auto prime = prime_flags<B2 + W>();
    for (unsigned q = B1 + 1; q <= B2; ++q) {
      if (!prime[q]) {
        continue;
      }
      const unsigned i = (q + W / 2) / W;
      const unsigned j = q > i * W ? q - i * W : i * W - q;
      for (std::size_t t = 0; t < kBabies; ++t) {
        if (babies[t] == j) {
          masks[i - kFirstGiant] |= std::uint64_t{1} << t;
        }
      }
    }
  }
};

// ---- Curve arithmetic ------------------------------------------------------

struct Point {
  std::uint64_t x;
  std::uint64_t z;
};

class CurveArithmetic {
 public:
  CurveArithmetic(const Montgomery& m, std::uint64_t a24) : m_(m), a24_(a24) {}

  // 2P: X = (X+Z)^2 (X-Z)^2, Z = 4XZ ((X-Z)^2 + a24 * 4XZ), a24 = (A+2)/4.
  [[nodiscard]] Point dbl(Point p) const noexcept {
    const std::uint64_t s = m_.square(m_.add(p.x, p.z));
    const std::uint64_t d = m_.square(m_.sub(p.x, p.z));
    const std::uint64_t t = m_.sub(s, d);
    return {m_.mul(s, d), m_.mul(t, m_.add(d, m_.mul(a24_, t)))};
  }

  // P + Q from P, Q and P - Q.
  [[nodiscard]] Point add(Point p, Point q, Point diff) const noexcept {
    const std::uint64_t u = m_.mul(m_.sub(p.x, p.z), m_.add(q.x, q.z));
    const std::uint64_t v = m_.mul(m_.add(p.x, p.z), m_.sub(q.x, q.z));
    return {m_.mul(diff.z, m_.square(m_.add(u, v))), m_.mul(diff.x, m_.square(m_.sub(u, v)))};
  }

  // k*P and (k+1)*P for a general P, k >= 1.
  void multiply_pair(Point p, std::uint64_t k, Point& kp, Point& next) const noexcept {
    Point r0 = p;
    Point r1 = dbl(p);
    for (int i = 62 - __builtin_clzll(k | 1U); i >= 0; --i) {
      const std::uint64_t bit = (k >> static_cast<unsigned>(i)) & 1U;
      swap_if(r0, r1, bit);
      r1 = add(r0, r1, p);
      r0 = dbl(r0);
      swap_if(r0, r1, bit);
    }
    kp = r0;
    next = r1;
  }

 private:
  static void swap_if(Point& a, Point& b, std::uint64_t bit) noexcept {
    const std::uint64_t mask = 0U - bit;
    const std::uint64_t tx = (a.x ^ b.x) & mask;
    const std::uint64_t tz = (a.z ^ b.z) & mask;
    a.x ^= tx;
    b.x ^= tx;
    a.z ^= tz;
    b.z ^= tz;
  }

  const Montgomery& m_;
  std::uint64_t a24_;
};

// ---- One curve -------------------------------------------------------------

struct Curve {
  std::uint64_t x0;   // the start point (x0 : 1)
  std::uint64_t a24;  // (A + 2) / 4
};

// Suyama's parametrization degenerates for sigma = 0, +-1, +-3, +-5.
constexpr std::uint64_t kFirstSigma = 6;

// Curves are set up this many at a time, sharing one inversion.
constexpr std::size_t kCurveBatch = 8;

// Suyama's curves for sigma = first, first + 1, ...: u = sigma^2 - 5,
// v = 4 sigma, start point x0 = u^3 / v^3 and (A + 2)/4 =
// (v - u)^3 (3u + v) / (16 u^3 v).  Both fractions of a curve share the
// denominator 16 u^3 v^4, and all the curves of a batch share one
// inversion (Montgomery's trick).  Returns 1 with the curves, or the gcd
// with n of a denominator that has no inverse.
std::uint64_t suyama_curves(const Montgomery& m, std::uint64_t r_squared, std::uint64_t first,
                            std::array<Curve, kCurveBatch>& curves) noexcept {
  std::array<std::uint64_t, kCurveBatch> x_numerator{};
  std::array<std::uint64_t, kCurveBatch> a_numerator{};
  std::array<std::uint64_t, kCurveBatch> denominator{};
  std::array<std::uint64_t, kCurveBatch> prefix{};
  const std::uint64_t five = m.to_form(5);
  std::uint64_t s = m.to_form(first);
  for (std::size_t i = 0; i < kCurveBatch; ++i) {
    const std::uint64_t u = m.sub(m.square(s), five);
    const std::uint64_t v = m.add(m.add(s, s), m.add(s, s));
    const std::uint64_t u3 = m.mul(m.square(u), u);
    const std::uint64_t v3 = m.mul(m.square(v), v);
    std::uint64_t u3v16 = m.mul(u3, v);
    for (int d = 0; d < 4; ++d) {
      u3v16 = m.add(u3v16, u3v16);
    }
    const std::uint64_t vu = m.sub(v, u);
    const std::uint64_t three_u_v = m.add(m.add(m.add(u, u), u), v);
    x_numerator[i] = m.mul(u3, u3v16);
    a_numerator[i] = m.mul(m.mul(m.mul(m.square(vu), vu), three_u_v), v3);
    denominator[i] = m.mul(u3v16, v3);
    prefix[i] = i == 0 ? denominator[0] : m.mul(prefix[i - 1], denominator[i]);
    s = m.add(s, m.one());
  }
  std::uint64_t inverse = inverse_in_form(m, prefix[kCurveBatch - 1], r_squared);
  if (inverse == 0U) {
    return gcd_with_odd(prefix[kCurveBatch - 1], m.modulus());
  }
  for (std::size_t i = kCurveBatch; i-- > 0;) {
    const std::uint64_t single = i == 0 ? inverse : m.mul(inverse, prefix[i - 1]);
    inverse = m.mul(inverse, denominator[i]);
    curves[i] = {m.mul(x_numerator[i], single), m.mul(a_numerator[i], single)};
  }
  return 1;
}

template <unsigned B1, unsigned B2, unsigned W>
struct Plan {
  static_assert(B1 >= W / 2, "the first giant step must be at least 1");
  static constexpr Stage1Plan<B1> kStage1{};
  static constexpr Stage2Plan<B1, B2, W> kStage2{};
  static constexpr unsigned kW = W;
};

// Replaces each Z of the points by 1 and their X by X/Z, with one inversion
// for all of them (Montgomery's trick: invert the product of all the Z and
// peel the single inverses off it).  Returns 1, or the gcd of that product
// with n when it has no inverse: some Z then shares a prime with n.
template <std::size_t N>
std::uint64_t normalize(const Montgomery& m, std::uint64_t r_squared,
                        std::array<Point, N>& points) noexcept {
  std::array<std::uint64_t, N> prefix{};
  prefix[0] = points[0].z;
  for (std::size_t i = 1; i < N; ++i) {
    prefix[i] = m.mul(prefix[i - 1], points[i].z);
  }
  std::uint64_t inverse = inverse_in_form(m, prefix[N - 1], r_squared);
  if (inverse == 0U) {
    return gcd_with_odd(prefix[N - 1], m.modulus());
  }
  for (std::size_t i = N - 1; i > 0; --i) {
    const std::uint64_t z_inverse = m.mul(inverse, prefix[i - 1]);
    inverse = m.mul(inverse, points[i].z);
    points[i] = {m.mul(points[i].x, z_inverse), m.one()};
  }
  points[0] = {m.mul(points[0].x, inverse), m.one()};
  return 1;
}

// Stage 2 from the stage 1 point q: the product of x(i*W*q) - x(j*q) over
// every giant i and baby j that the plan marks, all points normalized so
// that each pair costs one multiplication.
template <class P>
std::uint64_t stage2(const Montgomery& m, const CurveArithmetic& e, Point q,
                     std::uint64_t r_squared) noexcept {
  constexpr unsigned kW = P::kW;
  constexpr auto& plan = P::kStage2;
  constexpr std::size_t kBabies = plan.kBabies;
  constexpr std::size_t kGiants = plan.kGiants;
  static_assert(kW % 6 == 0 && plan.kFirstGiant >= 1);

  // The multiples j*q for j = +-1 mod 6 up to W/2 + 2, in two chains of
  // step 6q: j*q = (j-6)q + 6q with difference (j-12)q.
  constexpr unsigned kTop = kW / 2 + 2;
  std::array<Point, kTop + 1> by_j{};
  const Point q2 = e.dbl(q);
  const Point q3 = e.add(q2, q, q);
  const Point q5 = e.add(q3, q2, q);
  const Point q6 = e.dbl(q3);
  by_j[1] = q;
  by_j[5] = q5;
  by_j[7] = e.add(q6, q, q5);
  by_j[11] = e.add(q6, q5, q);
  for (unsigned j = 13; j <= kTop; j += 6) {
    by_j[j] = e.add(by_j[j - 6], q6, by_j[j - 12]);
  }
  for (unsigned j = 17; j <= kTop; j += 6) {
    by_j[j] = e.add(by_j[j - 6], q6, by_j[j - 12]);
  }
  // W*q from two of them: (W/2 + 2)q + (W/2 - 2)q, difference 4q, when
  // W/2 is odd, else (W/2 + 1)q + (W/2 - 1)q, difference 2q.
  Point giant{};
  if constexpr ((kW / 2) % 2 == 1) {
    giant = e.add(by_j[kW / 2 + 2], by_j[kW / 2 - 2], e.dbl(q2));
  } else {
    giant = e.add(by_j[kW / 2 + 1], by_j[kW / 2 - 1], q2);
  }

  // Babies first, then the giants i*W*q, each the one before plus W*q.
  std::array<Point, kBabies + kGiants> points{};
  for (std::size_t t = 0; t < kBabies; ++t) {
    points[t] = by_j[plan.babies[t]];
  }
  e.multiply_pair(giant, plan.kFirstGiant, points[kBabies], points[kBabies + 1]);
  for (std::size_t g = 2; g < kGiants; ++g) {
    points[kBabies + g] =
        e.add(points[kBabies + g - 1], giant, points[kBabies + g - 2]);
  }
  const std::uint64_t found = normalize(m, r_squared, points);
  if (found != 1U) {
    return found;
  }

  // Four accumulators, so that consecutive products do not wait for each
  // other.
  std::array<std::uint64_t, 4> acc = {m.one(), m.one(), m.one(), m.one()};
  unsigned which = 0;
  for (std::size_t g = 0; g < kGiants; ++g) {
    const std::uint64_t x = points[kBabies + g].x;
    for (std::uint64_t mask = plan.masks[g]; mask != 0U; mask &= mask - 1U) {
      const auto t = static_cast<std::size_t>(__builtin_ctzll(mask));
      acc[which] = m.mul(acc[which], m.sub(x, points[t].x));
      which = (which + 1U) & 3U;
    }
  }
  return gcd_with_odd(m.mul(m.mul(acc[0], acc[1]), m.mul(acc[2], acc[3])), m.modulus());
}

// One curve through both stages; gives the gcd with n of what it found:
// 1 for nothing, n when every prime of n was caught at once.
template <class P>
std::uint64_t run_curve(const Montgomery& m, std::uint64_t r_squared,
                        const Curve& curve) noexcept {
  const CurveArithmetic e(m, curve.a24);
  constexpr auto& k = P::kStage1;
  Point q = prac::multiply(e, Point{curve.x0, m.one()}, k.steps.data(), k.steps.size());
  for (unsigned i = 0; i < k.twos; ++i) {
    q = e.dbl(q);
  }
  const std::uint64_t g = gcd_with_odd(q.z, m.modulus());
  if (g != 1U) {
    return g;
  }
  return stage2<P>(m, e, q, r_squared);
}

template <class P>
std::uint64_t ecm_with(std::uint64_t n, unsigned max_curves) noexcept {
  const Montgomery m(n);
  const std::uint64_t r_squared = m.to_form(m.one());
  std::array<Curve, kCurveBatch> curves{};
  for (unsigned first = 0; first < max_curves; first += kCurveBatch) {
    std::uint64_t g = suyama_curves(m, r_squared, kFirstSigma + first, curves);
    if (g != 1U) {
      if (g != n) {
        return g;
      }
      continue;  // some curve of the batch degenerates modulo every prime
    }
    for (const Curve& curve : curves) {
      g = run_curve<P>(m, r_squared, curve);
      if (g != 1U && g != n) {
        return g;
      }
    }
  }
  return 0;
}

}  // namespace

std::uint64_t find_divisor_ecm(std::uint64_t n, unsigned max_curves) noexcept {
  if (n >= (std::uint64_t{1} << 63U)) {
    return 0;  // the inversion needs n < 2^63; rho takes the rest
  }
  const int bits = 64 - __builtin_clzll(n);
  if (bits <= 40) {
    return ecm_with<Plan<30, 1500, 60>>(n, max_curves);
  }
  if (bits <= 48) {
    return ecm_with<Plan<50, 2500, 60>>(n, max_curves);
  }
  if (bits <= 56) {
    return ecm_with<Plan<85, 4250, 120>>(n, max_curves);
  }
  return ecm_with<Plan<165, 8250, 210>>(n, max_curves);
}

}  // namespace factor::detail
