// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Work on K lanes side by side, the curves' and rho's way of keeping the
// multiplier busy: one modular multiplication waits several times longer
// for its result than the processor needs to start the next, so K
// independent ones, one per lane, overlap.
#pragma once

#include <cstddef>  // IWYU pragma: keep (the macro below uses std::size_t)

// Forced inline in an optimized build, for the lanes' loops and for the
// curves' doubling and addition: the processor then starts on the next
// operation while the last multiplications of this one are still under
// way, and the lanes' values stay out of memory.  Under AddressSanitizer
// that would only make the curves' file take minutes to compile and its
// object file tens of megabytes, so there the compiler chooses.
#if defined(__SANITIZE_ADDRESS__)
#define FACTORIZER_LANES_INLINE
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FACTORIZER_LANES_INLINE
#endif
#endif
#ifndef FACTORIZER_LANES_INLINE
#define FACTORIZER_LANES_INLINE [[gnu::always_inline]]
#endif

// for (std::size_t k = 0; k < K; ++k), unrolled from the start, so that
// the compiler sees each lane's index as a constant and keeps each lane's
// values apart, in registers: left to its later unrolling, it kept the
// curves' points in memory and copied them through vector registers, whose
// loads then waited for the lanes' stores.  A loop and not a function
// taking the body, as the compiler would not always inline the body.  The
// index k is a name the loop declares, which parentheses cannot enclose.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define FACTORIZER_FOR_EACH_LANE(k, K) \
  _Pragma("GCC unroll 16") for (std::size_t k = 0; k < (K); ++k)
// NOLINTEND(bugprone-macro-parentheses)
