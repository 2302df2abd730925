// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The composites below kBase2PseudoprimesBelow that pass a strong
// probable-prime test to base 2: with that test they settle primality
// below the bound.
#pragma once

#include <cstdint>

#include "factor/detail/search_bounds.h"

namespace factor::detail {

// Whether n is one of them: an odd composite below the bound that is a
// strong probable prime to base 2.
bool is_base2_strong_pseudoprime(std::uint64_t n) noexcept;

}  // namespace factor::detail
