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
#include "factor/detail/modular_inverse.h"
#include "factor/detail/montgomery.h"
#include "factor/detail/prac.h"
#include "factor/detail/search_bounds.h"
#include "factor/detail/small_primes.h"
#include "factor/detail/twelve_torsion_curves.h"

namespace factor::detail {

namespace {

// ---- Plans, computed at compile time --------------------------------------

// Stage 1 multiplies by every odd prime power up to B1 (the largest power
// of each prime that is at most B1), each by its own PRAC chain, and then
// by the largest power of 2 up to B1, by doublings.
//
// The smallest primes get more than B1 allows: four more factors of 2
// and one more of 3, and from B1 = 100 on one more of 5 and 7 as well.  A
// group order here is divisible by 12, and by a higher power of these
// primes much more often than a random number is, so the extra factors
// find more than they cost (doc/performance.md gives the figures); below
// B1 = 100 the extra 5 and 7 cost more than they find.
constexpr unsigned extra_powers(std::uint64_t p, unsigned b1) {
  if (p == 2) {
    return 4;
  }
  return p == 3 || (b1 >= 100 && p <= 7) ? 1 : 0;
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
// A multiplication modulo n waits several times longer for its result than
// the processor needs to start the next one, so a single curve, whose steps
// mostly depend on each other, leaves it idle.  K curves modulo the same n
// are run in lockstep instead: every operation is done for all K lanes
// before the next one, so K independent multiplications overlap, and two or
// four curves cost little more than one.

// Doubling and addition are forced inline in an optimized build; under
// the address sanitizer that would only make this file take minutes to
// compile and its object file tens of megabytes, so there the compiler
// chooses.
#if defined(__SANITIZE_ADDRESS__)
#define CURVE_INLINE
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CURVE_INLINE
#endif
#endif
#ifndef CURVE_INLINE
#define CURVE_INLINE [[gnu::always_inline]]
#endif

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
template <std::size_t K, class M>
class CurveArithmetic {
 public:
  using Value = typename M::Value;
  using Point = Points<K, Value>;

  CurveArithmetic(const M& m, const Lane<K>& a24) : m_(m), a24_(a24) {}

  // Both operations go inline wherever they are used (the PRAC rules, the
  // stage-2 chains): the processor then starts on the next operation while
  // the last multiplications of this one are still under way, and the
  // points stay out of memory, for about 400 KB more of code (CURVE_INLINE,
  // above).  Their loops over the lanes are unrolled from the start, so
  // that the compiler keeps each lane's values apart, in registers: left to
  // its later unrolling, it kept the points in memory and copied them
  // through vector registers, whose loads then waited for the lanes' stores.

  // 2P: X = (X+Z)^2 (X-Z)^2, Z = 4XZ ((X-Z)^2 + a24 * 4XZ), a24 = (A+2)/4.
  [[nodiscard]] CURVE_INLINE Point dbl(const Point& p) const noexcept {
    // Local copies: a store into a lane could otherwise alias the modulus
    // and force it to be loaded again after each one.
    const M m = m_;
    const Lane<K> a24 = a24_;
    Lane<K, Value> s{};
    Lane<K, Value> d{};
    Lane<K, typename M::Operand> t{};
    Point r{};
#pragma GCC unroll 16
    for (std::size_t k = 0; k < K; ++k) {
      s[k] = m.square(m.sum(p.x[k], p.z[k]));
      d[k] = m.square(m.difference(p.x[k], p.z[k]));
    }
#pragma GCC unroll 16
    for (std::size_t k = 0; k < K; ++k) {
      t[k] = m.difference(s[k], d[k]);
      r.x[k] = m.mul(s[k], d[k]);
      s[k] = m.mul(a24[k], t[k]);
    }
#pragma GCC unroll 16
    for (std::size_t k = 0; k < K; ++k) {
      r.z[k] = m.mul(t[k], m.sum(d[k], s[k]));
    }
    return r;
  }

  // P + Q from P, Q and P - Q.
  [[nodiscard]] CURVE_INLINE Point add(const Point& p, const Point& q,
                                       const Point& diff) const noexcept {
    const M m = m_;
    Lane<K, Value> u{};
    Lane<K, Value> v{};
    Point r{};
#pragma GCC unroll 16
    for (std::size_t k = 0; k < K; ++k) {
      u[k] = m.mul(m.difference(p.x[k], p.z[k]), m.sum(q.x[k], q.z[k]));
      v[k] = m.mul(m.sum(p.x[k], p.z[k]), m.difference(q.x[k], q.z[k]));
    }
#pragma GCC unroll 16
    for (std::size_t k = 0; k < K; ++k) {
      r.x[k] = m.mul(diff.z[k], m.square(m.sum(u[k], v[k])));
      r.z[k] = m.mul(diff.x[k], m.square(m.difference(u[k], v[k])));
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
template <std::size_t K, class M, class V>
std::uint64_t divisor_in(const M& m, const Lane<K, V>& values) noexcept {
  const std::uint64_t n = m.modulus();
  typename M::Value product = values[0];
  for (std::size_t k = 1; k < K; ++k) {
    product = m.mul(product, values[k]);
  }
  const std::uint64_t g = gcd_with_odd(product.held, n);
  if (g != n) {
    return g;
  }
  for (std::size_t k = 0; k < K; ++k) {
    const std::uint64_t single = gcd_with_odd(values[k].held, n);
    if (single != 1U && single != n) {
      return single;
    }
  }
  return n;
}

template <unsigned B1, unsigned B2, unsigned W, unsigned Check = 0>
struct Plan {
  static_assert(B1 >= W / 2, "the first giant step must be at least 1");
  static constexpr Stage1Plan<B1, Check> kStage1{};
  static constexpr Stage2Plan<B1, B2, W> kStage2{};
  static constexpr auto kPairs =
      list_pairs<count_pairs(kStage2.masks), Stage2Plan<B1, B2, W>::kGiants>(kStage2.masks);
  static constexpr unsigned kW = W;
};

// Replaces each Z of the points by 1 and their X by X/Z, with one inversion
// for all of them (Montgomery's trick: invert the product of all the Z and
// peel the single inverses off it).  Each lane keeps its own running
// product, so the K chains of dependent multiplications overlap; only the
// K lane products meet, around the one inversion.  Every product here is
// reduced (M::reduced_product), so the X/Z come out reduced.  Returns 1, or
// the gcd of the product of all the Z with n when it has no inverse: some
// Z then shares a prime with n.
template <std::size_t K, std::size_t N, class M>
std::uint64_t normalize(const M& m, Reduced r_squared,
                        std::array<Points<K, typename M::Value>, N>& points) noexcept {
  using Value = typename M::Value;
  static_assert(N > 0);
  std::array<Lane<K, Value>, N> prefix{};
  prefix[0] = points[0].z;
  for (std::size_t i = 1; i < N; ++i) {
    for (std::size_t k = 0; k < K; ++k) {
      prefix[i][k] = m.reduced_product(prefix[i - 1][k], points[i].z[k]);
    }
  }
  const Lane<K, Value>& lane_product = prefix[N - 1];
  Lane<K> lanes_before{};  // the product of the lane products before lane k
  Reduced all = m.one();
  for (std::size_t k = 0; k < K; ++k) {
    lanes_before[k] = all;
    all = m.reduced_product(all, lane_product[k]);
  }
  Reduced inverse = inverse_in_form(m.reduced(), all, r_squared);
  if (inverse.held == 0U) {
    return gcd_with_odd(all.held, m.modulus());
  }
  Lane<K> lane_inverse{};
  for (std::size_t k = K; k-- > 0;) {
    lane_inverse[k] = m.reduced_product(inverse, lanes_before[k]);
    inverse = m.reduced_product(inverse, lane_product[k]);
  }
  for (std::size_t i = N; i-- > 0;) {
    for (std::size_t k = 0; k < K; ++k) {
      const Reduced z_inverse =
          i > 0 ? m.reduced_product(lane_inverse[k], prefix[i - 1][k]) : lane_inverse[k];
      lane_inverse[k] = m.reduced_product(lane_inverse[k], points[i].z[k]);
      points[i].x[k] = m.reduced_product(points[i].x[k], z_inverse);
      points[i].z[k] = m.one();
    }
  }
  return 1;
}

// Stage 2 from the stage 1 points q: the product of x(i*W*q) - x(j*q) over
// every giant i and baby j that the plan marks, all points normalized so
// that each pair costs one multiplication.
template <class P, std::size_t K, class M>
std::uint64_t stage2(const M& m, Reduced r_squared, const CurveArithmetic<K, M>& e,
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
  const std::uint64_t found = normalize(m, r_squared, points);
  if (found != 1U) {
    return found;
  }

  // One accumulator per lane, and more than one set of them when there are
  // few lanes, so that consecutive products do not wait for each other.
  // The products are of balanced values (montgomery.h): the normalized x
  // are reduced, so their differences need no correction, and neither do
  // the products.
  const Montgomery63 r = m.reduced();
  constexpr std::size_t kSets = K >= 4 ? 1 : 4 / K;
  std::array<Lane<K, Balanced>, kSets> acc{};
  for (Lane<K, Balanced>& set : acc) {
    set.fill(r.one());
  }
  std::size_t which = 0;
  std::size_t pair = 0;
  for (std::size_t g = 0; g < kGiants; ++g) {
    const auto& x = points[kBabies + g].x;
    for (const std::size_t end = pair + P::kPairs.of_giant[g]; pair < end; ++pair) {
      const auto& baby = points[P::kPairs.baby[pair]].x;
      for (std::size_t k = 0; k < K; ++k) {
        acc[which][k] = r.mul_balanced(
            acc[which][k], r.balanced_difference(m.known_reduced(x[k]), m.known_reduced(baby[k])));
      }
      which = kSets == 1 ? 0 : (which + 1) % kSets;
    }
  }
  for (std::size_t set = 1; set < kSets; ++set) {
    for (std::size_t k = 0; k < K; ++k) {
      acc[0][k] = r.mul_balanced(acc[0][k], acc[set][k]);
    }
  }
  Lane<K> product{};
  for (std::size_t k = 0; k < K; ++k) {
    product[k] = r.from_balanced(acc[0][k]);
  }
  return divisor_in<K>(m, product);
}

// K curves through both stages; gives a proper divisor of n, or 1 when the
// curves found nothing, or n when they found only all of n at once.
template <class P, std::size_t K, class M>
std::uint64_t run_curves(const M& m, Reduced r_squared, TwelveTorsionFamily& family) noexcept {
  Lane<K> x0{};
  Lane<K> a24{};
  // The family works in reduced arithmetic, as its setup adds and
  // subtracts.
  const std::uint64_t setup = family.next_curves<K>(r_squared, x0, a24);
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
    return stage2<P>(m, r_squared, e, q);
  }
}

// The curves run so far and where the next ones come from, for a schedule
// of runs.
template <class M>
class Schedule {
 public:
  Schedule(const M& m, unsigned max_curves)
      : m_(m),
        r_squared_(m.reduced().r_squared()),
        family_(m.reduced(), r_squared_),
        max_curves_(max_curves) {}

  // K more curves of plan P, unless the budget is spent; true once a
  // proper divisor is found.
  template <class P, std::size_t K>
  bool run() noexcept {
    if (found_ != 0U || curves_ >= max_curves_) {
      return found_ != 0U;
    }
    const std::uint64_t g = run_curves<P, K>(m_, r_squared_, family_);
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
  Reduced r_squared_;
  TwelveTorsionFamily family_;
  unsigned max_curves_;
  unsigned curves_ = 0;
  std::uint64_t found_ = 0;
};

// The plans, from small factors to factors of half of 63 bits; the
// checkpoint in stage 1 catches a small factor early.
using Plan30Short = Plan<30, 600, 60>;
// The plans of the pairs of curves up to kCurvePairsUpToBits, one per
// size, each with B2 = 15 B1: for the least prime of a product of two
// primes of 18 to 20, 20 to 22 and 22 to 24 bits.  Larger bounds find
// more per pair and take longer; these take the least time per split.
using PairPlan35 = Plan<35, 525, 60>;
using PairPlan40 = Plan<40, 600, 60>;
using PairPlan55 = Plan<55, 825, 60>;
using Plan70 = Plan<70, 3500, 120, 30>;
using Plan85 = Plan<85, 4250, 120, 40>;
using Plan125 = Plan<125, 6250, 210, 50>;
using Plan165 = Plan<165, 8250, 210, 60>;
using Plan205 = Plan<205, 10250, 210, 60>;
using Plan250 = Plan<250, 12500, 210, 60>;
using Plan300 = Plan<300, 15000, 210, 60>;
using Plan400 = Plan<400, 20000, 210, 60>;

// Up to kCurvePairsUpToBits the curves run two at a time throughout, each
// pair with the plan for the size, cheap enough that small factors need
// nothing cheaper first.  Above, most factors are still small, so up to 58
// bits two cheap curves come first (side by side they take little longer
// than one alone), then two curves of a middle size; then curves sized for
// the largest factor that n can have, four at a time, since four side by
// side cost far less than four one after the other.  Above 58 bits the
// runs of four start at once: they find the small factors too, and the
// products of two large primes, the slowest inputs, are spared the curves
// that seldom split them.
template <class M>
std::uint64_t find_divisor_with(const M& m, unsigned max_curves) noexcept {
  const int bits = 64 - __builtin_clzll(m.modulus());
  Schedule<M> s(m, max_curves);
  if (bits <= kCurvePairsUpToBits) {
    while (!s.exhausted()) {
      const bool done = bits <= 40   ? s.template run<PairPlan35, 2>()
                        : bits <= 44 ? s.template run<PairPlan40, 2>()
                                     : s.template run<PairPlan55, 2>();
      if (done) {
        break;
      }
    }
    return s.found();
  }
  if (bits <= kCheapCurvesUpToBits &&
      (s.template run<Plan30Short, 2>() || s.template run<Plan70, 2>())) {
    return s.found();
  }
  // After a few unlucky runs the bound grows, so that each curve is more
  // likely to succeed and the slowest inputs take less long.  Above 58
  // bits, where those are the products of two primes near 2^31.5, it grows
  // at once to the bound that does the most for them per microsecond (B1 =
  // 250; 200 to 300 do nearly as well).  A curve's chance is much the same
  // for every such product, so the number of runs a product needs is close
  // to geometric, and the slowest of N products takes about ln(N) times
  // the cost of one unit of -ln(chance that a run fails), which that bound
  // makes least.
  for (unsigned run = 0; !s.exhausted(); ++run) {
    const bool done = bits <= 56
                          ? (run < 3 ? s.template run<Plan85, 4>() : s.template run<Plan125, 4>())
                      : bits > kCheapCurvesUpToBits ? (run < 1   ? s.template run<Plan125, 4>()
                                                       : run < 2 ? s.template run<Plan205, 4>()
                                                                 : s.template run<Plan250, 4>())
                      : run < 2                     ? s.template run<Plan125, 4>()
                      : run < 4                     ? s.template run<Plan165, 4>()
                      : run < 6                     ? s.template run<Plan205, 4>()
                      : run < 8                     ? s.template run<Plan250, 4>()
                      : run < 10                    ? s.template run<Plan300, 4>()
                                                    : s.template run<Plan400, 4>();
    if (done) {
      break;
    }
  }
  return s.found();
}

}  // namespace

std::uint64_t find_divisor_ecm(std::uint64_t n, unsigned max_curves) noexcept {
  return with_arithmetic_for<Products::kMayStayUnreduced>(
      n, [max_curves](const auto& m) { return find_divisor_with(m, max_curves); });
}

}  // namespace factor::detail
