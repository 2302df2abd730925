// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Small numbers are most of what the factor command meets on short inputs,
// and a prime costs trial division all the way to its square root; a look-up
// replaces that for every prime that the table of small primes would
// otherwise have to prove.  Only the numbers prime to 30 take room, which
// puts 4139^2 within 558 KiB where one bit per odd number would need 1 MiB.
#include "factor/detail/prime_bits.h"

namespace factor::detail {

const std::array<std::uint64_t, kPrimeBitsWords> kPrimeBits = {
#include "prime_bits_table.inc"
};

}  // namespace factor::detail
