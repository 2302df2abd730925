// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Trial division of the composites below 4139^2.  Their smallest factor
// is at most the square root, so it lies in the table of primes below 4139.
//
// The numbers are below 2^25, so 32-bit arithmetic suffices: for an odd p
// with inverse p' modulo 2^32, p divides n < 2^32 exactly when
// n * p' mod 2^32 <= (2^32 - 1) / p, and the product is then n / p itself
// (divisibility.h).
#include "factor/detail/small_divisor.h"

#include <array>
#include <bit>
#include <cstddef>

// FACTORIZER_PORTABLE builds the plain C++ beside the SSE2 code instead,
// so that the tests can run it too.
#if defined(__SSE2__) && !defined(FACTORIZER_PORTABLE)
#define FACTORIZER_TRIAL_SSE2 1
#include <emmintrin.h>
#else
#define FACTORIZER_TRIAL_SSE2 0
#endif

#include "factor/detail/divisibility.h"
#include "factor/detail/small_primes.h"

namespace factor::detail {

namespace {

constexpr std::size_t kBlock = 8;
// The odd primes from 7, in blocks: 566 up to 4133, and ten more to fill
// the last pair of blocks, which no composite here ever reaches.
constexpr std::size_t kBlocks = 72;
constexpr auto kOddPrimes = first_odd_primes<2 + kBlocks * kBlock>();
static_assert(kOddPrimes[2] == 7 && kOddPrimes[2 + 566] == kTrialBound);

struct Divisibility32 {
  std::array<std::uint32_t, kBlock> inverse;       // p^-1 mod 2^32
  std::array<std::uint32_t, kBlock> max_quotient;  // (2^32 - 1) / p
};

constexpr std::array<Divisibility32, kBlocks> make_blocks() {
  std::array<Divisibility32, kBlocks> blocks{};
  for (std::size_t b = 0; b < kBlocks; ++b) {
    for (std::size_t i = 0; i < kBlock; ++i) {
      const auto d = divisibility_by<std::uint32_t>(kOddPrimes[2 + b * kBlock + i]);
      blocks[b].inverse[i] = d.inverse;
      blocks[b].max_quotient[i] = d.max_quotient;
    }
  }
  return blocks;
}
constexpr auto kBlocksTable = make_blocks();

#if FACTORIZER_TRIAL_SSE2

// Eight primes at a time, four to a vector.  SSE2 multiplies only the even
// 32-bit lanes (into 64-bit products), so each half block takes two
// multiplications, whose low halves one shuffle gathers; SSE2 compares only
// signed lanes, so both sides are offset by 2^31, which keeps the unsigned
// order.
struct alignas(16) VectorBlock {
  std::array<std::array<std::uint32_t, 4>, 4> inverse;  // {p0, -, p1, -}, {p2, -, p3, -}, ...
  std::array<std::array<std::uint32_t, 4>, 2> offset_max_quotient;  // p0..p3, p4..p7
};

constexpr std::uint32_t kOffset = 0x80000000U;

constexpr std::array<VectorBlock, kBlocks> make_vector_blocks() {
  std::array<VectorBlock, kBlocks> blocks{};
  for (std::size_t b = 0; b < kBlocks; ++b) {
    for (std::size_t i = 0; i < kBlock; ++i) {
      blocks[b].inverse[i / 2][2 * (i % 2)] = kBlocksTable[b].inverse[i];
      blocks[b].offset_max_quotient[i / 4][i % 4] = kBlocksTable[b].max_quotient[i] ^ kOffset;
    }
  }
  return blocks;
}
constexpr auto kVectorBlocks = make_vector_blocks();

// Bit i set when prime i of the block divides n.
unsigned block_hits(__m128i n, const VectorBlock& block) noexcept {
  const auto load = [](const std::array<std::uint32_t, 4>& lanes) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.data()));
  };
  const __m128i offset = _mm_set1_epi32(static_cast<int>(kOffset));
  unsigned misses = 0;
  for (std::size_t half = 0; half < 2; ++half) {
    const __m128 even = _mm_castsi128_ps(_mm_mul_epu32(n, load(block.inverse[2 * half])));
    const __m128 odd = _mm_castsi128_ps(_mm_mul_epu32(n, load(block.inverse[2 * half + 1])));
    const __m128i low = _mm_castps_si128(_mm_shuffle_ps(even, odd, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i above =
        _mm_cmpgt_epi32(_mm_xor_si128(low, offset), load(block.offset_max_quotient[half]));
    misses |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(above))) << (4 * half);
  }
  return ~misses & 0xFFU;
}

#endif

}  // namespace

Division divide_composite_small(std::uint32_t n) noexcept {
#if FACTORIZER_TRIAL_SSE2
  const __m128i lanes = _mm_set1_epi32(static_cast<int>(n));
#endif
  // Two blocks between tests: most composites have their factor in the
  // first sixteen primes, and a test that is hard to predict costs more
  // than the eight products that it might have saved.
  for (std::size_t b = 0; b < kBlocks; b += 2) {
#if FACTORIZER_TRIAL_SSE2
    const unsigned hits =
        block_hits(lanes, kVectorBlocks[b]) | (block_hits(lanes, kVectorBlocks[b + 1]) << 8U);
#else
    unsigned hits = 0;
    for (std::size_t i = 0; i < 2 * kBlock; ++i) {
      const Divisibility32& block = kBlocksTable[b + i / kBlock];
      hits |= static_cast<unsigned>(n * block.inverse[i % kBlock] <= block.max_quotient[i % kBlock])
              << i;
    }
#endif
    if (hits != 0U) {
      const auto i = static_cast<std::size_t>(std::countr_zero(hits));
      const Divisibility32& block = kBlocksTable[b + i / kBlock];
      return {kOddPrimes[2 + b * kBlock + i], std::uint32_t{n * block.inverse[i % kBlock]}};
    }
  }
  return {n, 1};  // not reached for a composite
}

}  // namespace factor::detail
