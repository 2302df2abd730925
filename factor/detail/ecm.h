// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Lenstra's elliptic-curve method.
#pragma once

#include <cstdint>

namespace factor::detail {

// A proper divisor (neither 1 nor n) of an odd composite n < 2^63 that is
// not a prime power, or 0 when none of the first `max_curves` curves found
// one (rounded up to a whole batch of curves).  The curves are sized for
// the n that the search gives them, from kRhoBelow up (tuning.h's
// kCurveBands); smaller n get those of the first band.  The curves and
// bounds depend only on n, so the answer for a given n is always the same.
// (On p^k the curves mostly find all of n at once: once a point is the
// zero modulo p, its Z gains a factor p at every step.)
std::uint64_t find_divisor_ecm(std::uint64_t n, unsigned max_curves) noexcept;

}  // namespace factor::detail
