// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Montgomery's PRAC Lucas chains, planned at compile time.
//
// A Lucas chain reaches k*P using only doublings and differential
// additions (P + Q from P, Q and P - Q), the two operations that x-only
// curve arithmetic has.  PRAC keeps points A, B, C = A - B and numbers
// d >= e such that the goal is d*A + e*B, and each rule below lowers d or e
// while keeping that goal, until d = e = 1 and the goal is A + B.  Starting
// from A = 2P, B = C = P, d = k - r, e = 2r - k with r near k/phi gives
// the shortest chains; the planner tries the r around k/phi and keeps the
// cheapest chain for each prime.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace factor::detail::prac {

// Costs in modular multiplications, for choosing between chains.
inline constexpr unsigned kAddCost = 6;
inline constexpr unsigned kDoubleCost = 5;

// One byte per step: the rule, plus kSwap when A and B (and d and e) trade
// places first.  kEnd closes a chain: its result A + B is the next start.
enum Step : std::uint8_t {
  kEnd = 0,
  kRule1,
  kRule2,
  kRule3,
  kRule4,
  kRule5,
  kRule6,
  kRule7,
  kRule8,
  kRule9,
  kSwap = 0x10,
};

struct Chain {
  unsigned cost = 0;
  std::size_t length = 0;
  std::array<std::uint8_t, 64> steps{};
};

// The chain for k from r; cost 0 when r does not lead to d = e = 1.
constexpr Chain chain_for(std::uint64_t k, std::uint64_t r) {
  Chain chain;
  if (r == 0 || 2 * r <= k || r >= k) {
    return chain;
  }
  std::uint64_t d = k - r;
  std::uint64_t e = 2 * r - k;
  unsigned cost = kDoubleCost;  // A = 2P
  while (d != e) {
    if (chain.length == chain.steps.size() || e == 0) {
      return Chain{};
    }
    std::uint8_t step = 0;
    if (d < e) {
      const std::uint64_t t = d;
      d = e;
      e = t;
      step = kSwap;
    }
    if (4 * d <= 5 * e && (d + e) % 3 == 0) {
      const std::uint64_t d2 = (2 * d - e) / 3;
      e = (e - d2) / 2;
      d = d2;
      step |= kRule1;
      cost += 3 * kAddCost;
    } else if (4 * d <= 5 * e && (d - e) % 6 == 0) {
      d = (d - e) / 2;
      step |= kRule2;
      cost += kAddCost + kDoubleCost;
    } else if (d <= 4 * e) {
      d -= e;
      step |= kRule3;
      cost += kAddCost;
    } else if ((d + e) % 2 == 0) {
      d = (d - e) / 2;
      step |= kRule4;
      cost += kAddCost + kDoubleCost;
    } else if (d % 2 == 0) {
      d /= 2;
      step |= kRule5;
      cost += kAddCost + kDoubleCost;
    } else if (d % 3 == 0) {
      d = d / 3 - e;
      step |= kRule6;
      cost += 3 * kAddCost + kDoubleCost;
    } else if ((d + e) % 3 == 0) {
      d = (d - 2 * e) / 3;
      step |= kRule7;
      cost += 3 * kAddCost + kDoubleCost;
    } else if ((d - e) % 3 == 0) {
      d = (d - e) / 3;
      step |= kRule8;
      cost += 3 * kAddCost + kDoubleCost;
    } else if (e % 2 == 0) {
      e /= 2;
      step |= kRule9;
      cost += kAddCost + kDoubleCost;
    } else {
      return Chain{};
    }
    chain.steps[chain.length++] = step;
  }
  if (d != 1) {
    return Chain{};  // gcd(k, r) > 1: the chain reaches a multiple of d
  }
  chain.cost = cost + kAddCost;  // the closing A + B
  return chain;
}

// The cheapest chain for k over the r within `spread` of k/phi.
constexpr Chain best_chain(std::uint64_t k, std::uint64_t spread = 40) {
  // k / phi = k * 0.6180339887..., rounded.
  const std::uint64_t centre = (k * 6180339887U + 5000000000U) / 10000000000U;
  Chain best;
  for (std::uint64_t r = centre > spread ? centre - spread : 1; r <= centre + spread; ++r) {
    const Chain c = chain_for(k, r);
    if (c.cost != 0 && (best.cost == 0 || c.cost < best.cost)) {
      best = c;
    }
  }
  return best;
}

// q multiplied along the PRAC chains of `steps` in turn.  Arithmetic gives
// e.dbl(P) = 2P and e.add(P, Q, D) = P + Q where D = +-(P - Q).  The
// comments give each rule's new A, B, C in terms of the old ones.
template <class Arithmetic, class Point>
Point multiply(const Arithmetic& e, Point q, const std::uint8_t* steps, std::size_t count) {
  Point a = e.dbl(q);
  Point b = q;
  Point c = q;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t step = steps[i];
    if ((step & kSwap) != 0U) {
      const Point t = a;
      a = b;
      b = t;
    }
    switch (step & 0x0FU) {
      case kEnd:  // the chain's result A + B starts the next one
        q = e.add(a, b, c);
        if (i + 1 < count) {
          a = e.dbl(q);
          b = q;
          c = q;
        }
        break;
      case kRule1: {  // 2A + B, A + 2B, C
        const Point t = e.add(a, b, c);
        const Point t2 = e.add(t, a, b);
        b = e.add(b, t, a);
        a = t2;
        break;
      }
      case kRule2:  // 2A, A + B, C
      case kRule4:
        b = e.add(a, b, c);
        a = e.dbl(a);
        break;
      case kRule3: {  // A, A + B, B
        const Point t = e.add(b, a, c);
        c = b;
        b = t;
        break;
      }
      case kRule5:  // 2A, B, 2A - B
        c = e.add(c, a, b);
        a = e.dbl(a);
        break;
      case kRule6: {  // 3A, 3A + B, B
        const Point t = e.dbl(a);
        const Point t2 = e.add(a, b, c);
        a = e.add(t, a, a);
        const Point t3 = e.add(t, t2, c);
        c = b;
        b = t3;
        break;
      }
      case kRule7: {  // 3A, 2A + B, C
        const Point t = e.add(a, b, c);
        b = e.add(t, a, b);
        a = e.add(a, e.dbl(a), a);
        break;
      }
      case kRule8: {  // 3A, A + B, 2A - B
        const Point t = e.add(a, b, c);
        c = e.add(c, a, b);
        b = t;
        a = e.add(a, e.dbl(a), a);
        break;
      }
      case kRule9:  // A, 2B, A - 2B
        c = e.add(c, b, a);
        b = e.dbl(b);
        break;
      default:
        break;
    }
  }
  return q;
}

}  // namespace factor::detail::prac
