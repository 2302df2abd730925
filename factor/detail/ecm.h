// Lenstra's elliptic-curve method.
#pragma once

#include <cstdint>

namespace factor::detail {

// A proper divisor of an odd composite n (neither 1 nor n), or 0 when
// none of the first `max_curves` curves found one (rounded up to a whole
// batch of curves) or n >= 2^63.  The curves and bounds depend only on n,
// so the answer for a given n is always the same.
std::uint64_t find_divisor_ecm(std::uint64_t n, unsigned max_curves) noexcept;

}  // namespace factor::detail
