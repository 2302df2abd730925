// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Below 2^20 the least factor of an odd number is one look-up away: no test
// that the processor would have to guess, which on the cofactors, most of
// them small, matters more than the work of the tests themselves.
#include "factor/detail/least_factors.h"

namespace factor::detail {

const std::array<std::uint8_t, kLeastFactorsBelow / 2> kLeastFactorPosition = {
#include "least_factor_table.inc"
};

}  // namespace factor::detail
