// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Lenstra's elliptic-curve method on Montgomery curves B*y^2 = x^3 + A*x^2 + x,
// with x-only (X:Z) arithmetic modulo n.
//
// Why it finds a factor: modulo a prime p of n the curve is a group of some
// order near p.  Stage 1 multiplies a point by every prime power up to B1;
// when that order has no prime factor above B1, the result is the group's
// zero modulo p, which shows as Z = 0 mod p, and gcd(Z, n) gives a divisor.
// Stage 2 lets the order have one prime factor q in (B1, B2]: it needs
// q*Q = 0, that is x(i*W*Q) = x(j*Q) for q = i*W +- j, and multiplies all
// the differences x(i*W*Q) - x(j*Q) into one number for one gcd.
// Each curve has a different order modulo p, so some curve succeeds.  Every
// divisor returned is checked by the gcd itself, so an answer is exact
// whatever the curves do.
//
// The curves have a rational point of order 12 (twelve_torsion_curves.h),
// so their group orders are all divisible by 12; that makes them smoother
// than random numbers of the same size.
#include "factor/detail/ecm.h"

#include <array>
#include <bit>
#include <cstddef>
#include <numeric>

#include "factor/detail/arithmetic_by_size.h"
#include "factor/detail/gcd.h"
#include "factor/detail/lanes.h"
#include "factor/detail/modular_inverse.h"
#include "factor/detail/montgomery.h"
#include "factor/detail/prac.h"
#include "factor/detail/small_primes.h"
#include "factor/detail/tuning.h"
#include "factor/detail/twelve_torsion_curves.h"

namespace factor::detail {

namespace {

// ---- Plans, computed at compile time --------------------------------------

// Stage 1 multiplies by every odd prime power up to B1 (the largest power
// of each prime that is at most B1), each by its own PRAC chain, and then
// by the largest power of 2 up to B1, by doublings.
//
// The smallest primes get more than B1 allows: more factors of 2 and 3,
// and from kExtraPowersFromB1 on of 5 and 7 (tuning.h says why).
constexpr unsigned extra_powers(std::uint64_t p, unsigned b1) {
  if (p == 2) {
    return kExtraPowersOf2;
  }
  if (p == 3) {
    return kExtraPowersOf3;
  }
  return b1 >= kExtraPowersFromB1 && p <= 7 ? kExtraPowersOf5And7 : 0;
}

// How many times stage 1 multiplies by the prime p.
constexpr unsigned power_count(std::uint64_t p, unsigned b1) {
  unsigned count = 0;
  for (std::uint64_t power = p; power <= b1; power *= p) {
    ++count;
  }
  return count + extra_powers(p, b1);
}

template <unsigned B1>
constexpr std::size_t stage1_length() {
  constexpr auto prime = prime_flags<B1 + 1>();
  std::size_t length = 0;
  for (std::uint64_t p = 3; p <= B1; p += 2) {
    if (prime[p]) {
      length += (prac::best_chain(p).length + 1) * power_count(p, B1);
    }
  }
  return length;
}

template <unsigned B1, unsigned Check>
struct Stage1Plan {
  std::array<std::uint8_t, stage1_length<B1>()> steps{};
  unsigned twos = 0;
  // Where the chains of the primes up to Check end: a gcd there finds a
  // small factor without the rest of the curve.
  std::size_t checkpoint = 0;

  constexpr Stage1Plan() {
    constexpr auto prime = prime_flags<B1 + 1>();
    std::size_t at = 0;
    for (std::uint64_t p = 3; p <= B1; p += 2) {
      if (p > Check && checkpoint == 0) {
        checkpoint = at;
      }
      if (!prime[p]) {
        continue;
      }
      const prac::Chain chain = prac::best_chain(p);
      if (chain.cost == 0) {
        throw "no chain";  // stops the compilation
      }
      for (unsigned times = power_count(p, B1); times > 0; --times) {
        for (std::size_t i = 0; i < chain.length; ++i) {
          steps[at++] = chain.steps[i];
        }
        steps[at++] = prac::kEnd;
      }
    }
    twos = power_count(2, B1);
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
    count += std::gcd(j, W) == 1 ? 1U : 0U;
  }
  return count;
}

template <unsigned B1, unsigned B2, unsigned W>
struct Stage2Plan {
  static constexpr std::size_t kBabies = baby_count<W>();
  static constexpr unsigned kFirstGiant = (B1 + W / 2) / W;
  static constexpr unsigned kLastGiant = (B2 + W / 2) / W;
  // B2 <= B1: no stage 2 at all.
  static constexpr std::size_t kGiants = B2 > B1 ? kLastGiant - kFirstGiant + 1 : 0;
  static_assert(kBabies <= 64);

  std::array<unsigned, kBabies> babies{};
  std::array<std::uint64_t, kGiants> masks{};

  constexpr Stage2Plan() {
    std::size_t count = 0;
    for (unsigned j = 1; j < W / 2; j += 2) {
      if (std::gcd(j, W) == 1) {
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

// The pairs that stage 2 multiplies, giant by giant: the index of each
// pair's baby, and how many pairs each giant has.  Reading the babies from
// a list in order costs the loop less than finding them in the masks.
template <std::size_t Giants>
constexpr std::size_t count_pairs(const std::array<std::uint64_t, Giants>& masks) {
  std::size_t count = 0;
  for (const std::uint64_t mask : masks) {
    count += static_cast<std::size_t>(std::popcount(mask));
  }
  return count;
}

template <std::size_t Pairs, std::size_t Giants>
struct PairList {
  std::array<std::uint8_t, Pairs> baby{};
  std::array<std::uint8_t, Giants> of_giant{};
};

template <std::size_t Pairs, std::size_t Giants>
constexpr PairList<Pairs, Giants> list_pairs(const std::array<std::uint64_t, Giants>& masks) {
  PairList<Pairs, Giants> list;
  std::size_t at = 0;
  for (std::size_t g = 0; g < Giants; ++g) {
    for (std::uint64_t mask = masks[g]; mask != 0U; mask &= mask - 1U) {
      list.baby[at++] = static_cast<std::uint8_t>(std::countr_zero(mask));
      ++list.of_giant[g];
    }
  }
  return list;
}

// ---- Curve arithmetic, K curves side by side --------------------------------
//
// A single curve, whose steps mostly depend on each other, leaves the
// multiplier idle, so K curves modulo the same n are run in lockstep
// (lanes.h): every operation is done for all K lanes before the next one.

template <std::size_t K, class V = Reduced>
using Lane = std::array<V, K>;

// V is the arithmetic's Value: what its products give.
template <std::size_t K, class V>
struct Points {
  Lane<K, V> x;
  Lane<K, V> z;
};

// M is the arithmetic modulo n (arithmetic_by_size.h); every sum and
// difference here goes only into a product, so M may leave it unreduced or
// balanced, as its Operand type says.
template <std::size_t K, ModularArithmetic M>
class CurveArithmetic {
 public:
  using Value = typename M::Value;
  using Point = Points<K, Value>;

  CurveArithmetic(const M& m, const Lane<K>& a24) : m_(m), a24_(a24) {}

  // Both operations go inline wherever they are used (the PRAC rules, the
  // stage-2 chains), for the reason lanes.h gives, and for the size of
  // code that doc/performance.md gives.

  // 2P: X = (X+Z)^2 (X-Z)^2, Z = 4XZ ((X-Z)^2 + a24 * 4XZ), a24 = (A+2)/4.
  [[nodiscard]] FACTORIZER_LANES_INLINE Point dbl(const Point& p) const noexcept {
    // Local copies: a store into a lane could otherwise alias the modulus
    // and force it to be loaded again after each one.
    const M m = m_;
    const Lane<K> a24 = a24_;
    Lane<K, Value> s{};
    Lane<K, Value> d{};
    Lane<K, typename M::Operand> t{};
    Point r{};
    FACTORIZER_FOR_EACH_LANE(k, K) {
      s[k] = m.square(m.add(p.x[k], p.z[k]));
      d[k] = m.square(m.subtract(p.x[k], p.z[k]));
    }
    FACTORIZER_FOR_EACH_LANE(k, K) {
      t[k] = m.subtract(s[k], d[k]);
      r.x[k] = m.multiply(s[k], d[k]);
      s[k] = m.multiply(a24[k], t[k]);
    }
    FACTORIZER_FOR_EACH_LANE(k, K) { r.z[k] = m.multiply(t[k], m.add(d[k], s[k])); }
    return r;
  }

  // P + Q from P, Q and P - Q.
  [[nodiscard]] FACTORIZER_LANES_INLINE Point add(const Point& p, const Point& q,
                                                  const Point& diff) const noexcept {
    const M m = m_;
    Lane<K, Value> u{};
    Lane<K, Value> v{};
    Point r{};
    FACTORIZER_FOR_EACH_LANE(k, K) {
      u[k] = m.multiply(m.subtract(p.x[k], p.z[k]), m.add(q.x[k], q.z[k]));
      v[k] = m.multiply(m.add(p.x[k], p.z[k]), m.subtract(q.x[k], q.z[k]));
    }
    FACTORIZER_FOR_EACH_LANE(k, K) {
      r.x[k] = m.multiply(diff.z[k], m.square(m.add(u[k], v[k])));
      r.z[k] = m.multiply(diff.x[k], m.square(m.subtract(u[k], v[k])));
    }
    return r;
  }

  // k*P and (k+1)*P for k >= 1, by the Montgomery ladder, which keeps
  // (aP, (a+1)P) with difference P.
  void multiply_pair(const Point& p, std::uint64_t k, Point& kp, Point& next) const noexcept {
    Point r0 = p;
    Point r1 = dbl(p);
    for (int i = 62 - __builtin_clzll(k | 1U); i >= 0; --i) {
      if (((k >> static_cast<unsigned>(i)) & 1U) != 0U) {
        r0 = add(r0, r1, p);
        r1 = dbl(r1);
      } else {
        r1 = add(r0, r1, p);
        r0 = dbl(r0);
      }
    }
    kp = r0;
    next = r1;
  }

 private:
  M m_;
  Lane<K> a24_;
};

// A proper divisor of n among the lanes' values, else 1 when every value is
// prime to n, else n.  One gcd of their product serves when it is not all
// of n.
template <std::size_t K, ModularArithmetic M, class V>
std::uint64_t divisor_in(const M& m, const Lane<K, V>& values) noexcept {
  const std::uint64_t n = m.modulus();
  typename M::Value product = values[0];
  for (std::size_t k = 1; k < K; ++k) {
    product = m.multiply(product, values[k]);
  }
  const std::uint64_t g = gcd_with_odd(product.word(), n);
  if (g != n) {
    return g;
  }
  for (std::size_t k = 0; k < K; ++k) {
    const std::uint64_t single = gcd_with_odd(values[k].word(), n);
    if (single != 1U && single != n) {
      return single;
    }
  }
  return n;
}

// A plan of tuning.h made at compile time.
template <CurvePlan C>
struct Plan {
  static_assert(C.b1 >= C.giant_step / 2, "the first giant step must be at least 1");
  static constexpr Stage1Plan<C.b1, C.checkpoint> kStage1{};
  static constexpr Stage2Plan<C.b1, C.b2, C.giant_step> kStage2{};
  static constexpr auto kPairs =
      list_pairs<count_pairs(kStage2.masks), Stage2Plan<C.b1, C.b2, C.giant_step>::kGiants>(
          kStage2.masks);
  static constexpr unsigned kW = C.giant_step;
};

// Replaces each Z of the points by 1 and their X by X/Z, with one inversion
// for all of them (Montgomery's trick: invert the product of all the Z and
// peel the single inverses off it).  Each lane keeps its own running
// product, so the K chains of dependent multiplications overlap; only the
// K lane products meet, around the one inversion.  Every product here is
// reduced (multiply_reduced), so the X/Z come out reduced.  Returns 1, or
// the gcd of the product of all the Z with n when it has no inverse: some
// Z then shares a prime with n.
template <std::size_t K, std::size_t N, ModularArithmetic M>
std::uint64_t normalize(const M& m, const InverseInForm& inverse_of,
                        std::array<Points<K, typename M::Value>, N>& points) noexcept {
  using Value = typename M::Value;
  static_assert(N > 0);
  std::array<Lane<K, Value>, N> prefix{};
  prefix[0] = points[0].z;
  for (std::size_t i = 1; i < N; ++i) {
    for (std::size_t k = 0; k < K; ++k) {
      prefix[i][k] = m.multiply_reduced(prefix[i - 1][k], points[i].z[k]);
    }
  }
  const Lane<K, Value>& lane_product = prefix[N - 1];
  Lane<K> lanes_before{};  // the product of the lane products before lane k
  Reduced all = m.one();
  for (std::size_t k = 0; k < K; ++k) {
    lanes_before[k] = all;
    all = m.multiply_reduced(all, lane_product[k]);
  }
  Reduced inverse = inverse_of.of(all);
  if (inverse.word() == 0U) {
    return gcd_with_odd(all.word(), m.modulus());
  }
  Lane<K> lane_inverse{};
  for (std::size_t k = K; k-- > 0;) {
    lane_inverse[k] = m.multiply_reduced(inverse, lanes_before[k]);
    inverse = m.multiply_reduced(inverse, lane_product[k]);
  }
  for (std::size_t i = N; i-- > 0;) {
    for (std::size_t k = 0; k < K; ++k) {
      const Reduced z_inverse =
          i > 0 ? m.multiply_reduced(lane_inverse[k], prefix[i - 1][k]) : lane_inverse[k];
      lane_inverse[k] = m.multiply_reduced(lane_inverse[k], points[i].z[k]);
      points[i].x[k] = m.multiply_reduced(points[i].x[k], z_inverse);
      points[i].z[k] = m.one();
    }
  }
  return 1;
}

// Stage 2 from the stage 1 points q: the product of x(i*W*q) - x(j*q) over
// every giant i and baby j that the plan marks, all points normalized so
// that each pair costs one multiplication.
template <class P, std::size_t K, ModularArithmetic M>
std::uint64_t stage2(const M& m, const InverseInForm& inverse, const CurveArithmetic<K, M>& e,
                     const typename CurveArithmetic<K, M>::Point& q) noexcept {
  using Point = typename CurveArithmetic<K, M>::Point;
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
    points[kBabies + g] = e.add(points[kBabies + g - 1], giant, points[kBabies + g - 2]);
  }
  const std::uint64_t found = normalize(m, inverse, points);
  if (found != 1U) {
    return found;
  }

  // One accumulator per lane, and more than one set of them when there are
  // few lanes, so that consecutive products do not wait for each other.
  // The products are of balanced values (montgomery.h): the normalized x
  // are reduced, so their differences need no correction, and neither do
  // the products.
  const Montgomery63Balanced b = m.balanced_arithmetic();
  constexpr std::size_t kSets = K >= 4 ? 1 : 4 / K;
  std::array<Lane<K, Balanced>, kSets> acc{};
  for (Lane<K, Balanced>& set : acc) {
    set.fill(b.one());
  }
  std::size_t which = 0;
  std::size_t pair = 0;
  for (std::size_t g = 0; g < kGiants; ++g) {
    const auto& x = points[kBabies + g].x;
    for (const std::size_t end = pair + P::kPairs.of_giant[g]; pair < end; ++pair) {
      const auto& baby = points[P::kPairs.baby[pair]].x;
      for (std::size_t k = 0; k < K; ++k) {
        acc[which][k] = b.multiply_unreduced(
            acc[which][k], b.subtract(m.assume_reduced(x[k]), m.assume_reduced(baby[k])));
      }
      which = kSets == 1 ? 0 : (which + 1) % kSets;
    }
  }
  for (std::size_t set = 1; set < kSets; ++set) {
    for (std::size_t k = 0; k < K; ++k) {
      acc[0][k] = b.multiply_unreduced(acc[0][k], acc[set][k]);
    }
  }
  Lane<K> product{};
  for (std::size_t k = 0; k < K; ++k) {
    product[k] = b.reduce(acc[0][k]);
  }
  return divisor_in<K>(m, product);
}

// K curves through both stages; gives a proper divisor of n, or 1 when the
// curves found nothing, or n when they found only all of n at once.
template <class P, std::size_t K, ModularArithmetic M>
std::uint64_t run_curves(const M& m, const InverseInForm& inverse,
                         TwelveTorsionFamily& family) noexcept {
  Lane<K> x0{};
  Lane<K> a24{};
  // The family works in reduced arithmetic, as its setup adds and
  // subtracts.
  const std::uint64_t setup = family.next_curves<K>(x0, a24);
  if (setup != 1U) {
    return setup;
  }
  const CurveArithmetic<K, M> e(m, a24);
  constexpr auto& k = P::kStage1;
  typename CurveArithmetic<K, M>::Point q{};
  for (std::size_t lane = 0; lane < K; ++lane) {
    q.x[lane] = x0[lane];
    q.z[lane] = m.one();
  }
  for (unsigned i = 0; i < k.twos; ++i) {
    q = e.dbl(q);
  }
  std::uint64_t g = 1;
  if constexpr (k.checkpoint > 0) {
    q = prac::multiply(e, q, k.steps.data(), k.checkpoint);
    g = divisor_in<K>(m, q.z);
    if (g != 1U) {
      return g;
    }
  }
  q = prac::multiply(e, q, k.steps.data() + k.checkpoint, k.steps.size() - k.checkpoint);
  g = divisor_in<K>(m, q.z);
  if (g != 1U) {
    return g;
  }
  if constexpr (P::kStage2.kGiants == 0) {
    return 1;  // a plan without stage 2
  } else {
    return stage2<P>(m, inverse, e, q);
  }
}

// The curves run so far and where the next ones come from, for a schedule
// of runs.
template <ModularArithmetic M>
class Schedule {
 public:
  Schedule(const M& m, unsigned max_curves)
      : m_(m), inverse_(m.reduced_arithmetic()), family_(inverse_), max_curves_(max_curves) {}

  // K more curves of plan P, unless the budget is spent; true once a
  // proper divisor is found.
  template <class P, std::size_t K>
  bool run() noexcept {
    if (found_ != 0U || curves_ >= max_curves_) {
      return found_ != 0U;
    }
    const std::uint64_t g = run_curves<P, K>(m_, inverse_, family_);
    curves_ += K;
    if (g != 1U && g != m_.modulus()) {
      found_ = g;
    }
    return found_ != 0U;
  }

  [[nodiscard]] bool exhausted() const noexcept { return curves_ >= max_curves_; }
  [[nodiscard]] std::uint64_t found() const noexcept { return found_; }

 private:
  M m_;
  InverseInForm inverse_;
  TwelveTorsionFamily family_;
  unsigned max_curves_;
  unsigned curves_ = 0;
  std::uint64_t found_ = 0;
};

// The runs of a band of tuning.h's kCurveBands from its run R on; true
// once a proper divisor is found.  A run of `times` 0 goes on until the
// curve count is spent.
template <std::size_t Band, std::size_t R = 0, ModularArithmetic M>
bool run_band(Schedule<M>& s) noexcept {
  constexpr CurveBand kBand = kCurveBands[Band];
  if constexpr (R == kBand.run_count) {
    return false;
  } else {
    constexpr CurveRun kRun = kBand.runs[R];  // tuning.h checks the bands' form
    using P = Plan<kRun.plan>;
    if constexpr (kRun.times == 0) {
      while (!s.exhausted()) {
        if (s.template run<P, kRun.curves>()) {
          return true;
        }
      }
      return false;
    } else {
      for (unsigned i = 0; i < kRun.times; ++i) {
        if (s.template run<P, kRun.curves>()) {
          return true;
        }
      }
      return run_band<Band, R + 1>(s);
    }
  }
}

// The band of n's size, and its runs.
template <std::size_t Band = 0, ModularArithmetic M>
std::uint64_t find_divisor_in_band(Schedule<M>& s, int bits) noexcept {
  if constexpr (Band + 1 < kCurveBands.size()) {
    if (bits > kCurveBands[Band].up_to_bits) {
      return find_divisor_in_band<Band + 1>(s, bits);
    }
  }
  run_band<Band>(s);
  return s.found();
}

template <ModularArithmetic M>
std::uint64_t find_divisor_with(const M& m, unsigned max_curves) noexcept {
  const int bits = 64 - __builtin_clzll(m.modulus());
  Schedule<M> s(m, max_curves);
  return find_divisor_in_band(s, bits);
}

}  // namespace

std::uint64_t find_divisor_ecm(std::uint64_t n, unsigned max_curves) noexcept {
  return with_arithmetic_for<Unreduced::kProducts>(
      n, [max_curves](const auto& m) { return find_divisor_with(m, max_curves); });
}

}  // namespace factor::detail
