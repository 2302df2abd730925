// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Trial division by multiplication (divisibility.h), eight primes at a
// time: 64-bit in general, and below 2^46 in 32-bit lanes, eight primes to
// a vector where the processor has AVX2 and four (SSE2, which every x86-64
// processor has) where it does not.
#include "factor/detail/trial_division.h"

#include <array>
#include <bit>

// FACTORIZER_PORTABLE builds the plain C++ alone, so that the tests can
// run it too.
#if defined(__SSE2__) && defined(__GNUC__) && !defined(FACTORIZER_PORTABLE)
#define FACTORIZER_TRIAL_SSE2 1
#include <immintrin.h>
#else
#define FACTORIZER_TRIAL_SSE2 0
#endif

#include "factor/detail/divisibility.h"
#include "factor/detail/small_primes.h"

namespace factor::detail {

namespace {

constexpr std::size_t kCount = kTrialBlock * kTrialBlocks;

using Divisibility = detail::Divisibility<std::uint64_t>;

constexpr auto kPrimes = first_odd_primes<kCount + 1>();
static_assert(kPrimes[kCount] == kTrialBound);

// The divisibility data of the first Count primes of a table.
template <std::size_t Count, class Prime, std::size_t N>
constexpr std::array<Divisibility, Count> divisibility_of(const std::array<Prime, N>& primes) {
  static_assert(Count <= N);
  std::array<Divisibility, Count> table{};
  for (std::size_t i = 0; i < Count; ++i) {
    table[i] = divisibility_by<std::uint64_t>(primes[i]);
  }
  return table;
}
constexpr auto kDivisibility = divisibility_of<kCount>(kPrimes);

// The square of each block's last prime: once a block is passed and this
// is at least n, no prime up to the square root of n divides n.
constexpr std::array<std::uint64_t, kTrialBlocks> make_block_squares() {
  std::array<std::uint64_t, kTrialBlocks> squares{};
  for (std::size_t b = 0; b < kTrialBlocks; ++b) {
    const std::uint64_t last = kPrimes[(b + 1) * kTrialBlock - 1];
    squares[b] = last * last;
  }
  return squares;
}
constexpr auto kBlockSquares = make_block_squares();

// The primes from kTrialBound up to kMiddleBound, in blocks of eight; the
// last block is padded with primes at or above the bound, whose
// divisibility is never reported.
constexpr std::uint64_t kPadded = kMiddleBound + 256;  // room for the padding
constexpr std::size_t kMiddleCount = [] {
  constexpr auto prime = prime_flags<kMiddleBound>();
  std::size_t count = 0;
  for (std::size_t p = kTrialBound; p < kMiddleBound; ++p) {
    if (prime[p]) {
      ++count;
    }
  }
  return (count + kTrialBlock - 1) / kTrialBlock * kTrialBlock;
}();

constexpr std::array<std::uint64_t, kMiddleCount> make_middle_primes() {
  constexpr auto prime = prime_flags<kPadded>();
  std::array<std::uint64_t, kMiddleCount> primes{};
  std::size_t i = 0;
  for (std::uint64_t p = kTrialBound; i < kMiddleCount; ++p) {
    if (p >= kPadded) {
      throw "no room for the padding";  // stops the compilation
    }
    if (prime[p]) {
      primes[i++] = p;
    }
  }
  return primes;
}
constexpr auto kMiddlePrimes = make_middle_primes();

constexpr auto kMiddleDivisibility = divisibility_of<kMiddleCount>(kMiddlePrimes);

// The position in its block of eight of the first prime that divides n, or
// kTrialBlock when none does.  All eight products first, so that they
// overlap; a hit is rare.
std::size_t first_divisor_in_block(std::uint64_t n, const Divisibility* block) noexcept {
  bool any = false;
  for (std::size_t i = 0; i < kTrialBlock; ++i) {
    any |= n * block[i].inverse <= block[i].max_quotient;
  }
  if (any) {
    for (std::size_t i = 0;; ++i) {
      if (n * block[i].inverse <= block[i].max_quotient) {
        return i;
      }
    }
  }
  return kTrialBlock;
}

// The scalar loop, for any n.  Out of line, as are the folded ones, so
// that trial_divide, which chooses the loop, saves no registers for them
// and only jumps.
[[gnu::noinline]] TrialResult trial_divide_wide(std::uint64_t n, std::size_t first,
                                                std::size_t last) noexcept {
  for (std::size_t b = first; b < last; ++b) {
    const std::size_t i = first_divisor_in_block(n, &kDivisibility[b * kTrialBlock]);
    if (i < kTrialBlock) {
      return {TrialResult::kDivisor, kPrimes[b * kTrialBlock + i]};
    }
    if (kBlockSquares[b] >= n) {
      return {TrialResult::kPrime, n};
    }
  }
  return {TrialResult::kUnknown, 0};
}

#if FACTORIZER_TRIAL_SSE2

// Below kFoldedBelow a number folds into 32 bits modulo each table prime
// p: with n = h * 2^31 + l (h < 2^15, l < 2^31) and c = 2^31 mod p < 2^13,
// v = h * c + l is n modulo p and below 2^28 + 2^31 < 2^32, so p divides n
// exactly when it divides v, which the 32-bit test of divisibility.h
// tells.  h * c is one multiply-add of signed 16-bit halves (h and c are
// below 2^15, the upper halves 0).
constexpr unsigned kFoldShift = 31;
constexpr std::uint64_t kFoldMask = (std::uint64_t{1} << kFoldShift) - 1U;
static_assert(kFoldedBelow == std::uint64_t{1} << (kFoldShift + 15U));
static_assert(kTrialBound < (1U << 13U));

constexpr std::uint32_t fold_of(std::uint32_t p) {
  return static_cast<std::uint32_t>((std::uint64_t{1} << kFoldShift) % p);
}

// SSE2, four primes to a vector.  SSE2 multiplies only the even 32-bit
// lanes (into 64-bit products), so v holds the primes of a half block in
// the order 0, 2, 1, 3, and one shuffle of the two products' low halves
// puts them back in order; SSE2 compares only signed lanes, so both sides
// are offset by 2^31, which keeps the unsigned order.
struct alignas(16) Sse2Block {
  std::array<std::array<std::uint32_t, 4>, 2> fold;     // 2^31 mod p: p0, p2, p1, p3; p4, p6, ...
  std::array<std::array<std::uint32_t, 4>, 4> inverse;  // {p0, -, p1, -}, {p2, -, p3, -}, ...
  std::array<std::array<std::uint32_t, 4>, 2> offset_max_quotient;  // p0..p3, p4..p7
};

constexpr std::uint32_t kOffset = 0x80000000U;

constexpr std::array<Sse2Block, kTrialBlocks> make_sse2_blocks() {
  std::array<Sse2Block, kTrialBlocks> blocks{};
  constexpr std::array<std::size_t, 4> kLane = {0, 2, 1, 3};  // the lane of v of each prime
  for (std::size_t b = 0; b < kTrialBlocks; ++b) {
    for (std::size_t i = 0; i < kTrialBlock; ++i) {
      const std::uint32_t p = kPrimes[b * kTrialBlock + i];
      const auto d = divisibility_by<std::uint32_t>(p);
      blocks[b].fold[i / 4][kLane[i % 4]] = fold_of(p);
      blocks[b].inverse[i / 2][2 * (i % 2)] = d.inverse;
      blocks[b].offset_max_quotient[i / 4][i % 4] = d.max_quotient ^ kOffset;
    }
  }
  return blocks;
}
constexpr auto kSse2Blocks = make_sse2_blocks();

// Bit i set when prime i of the block divides n = high * 2^31 + low.
unsigned sse2_block_hits(__m128i high, __m128i low, const Sse2Block& block) noexcept {
  const auto load = [](const std::array<std::uint32_t, 4>& lanes) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.data()));
  };
  const __m128i offset = _mm_set1_epi32(static_cast<int>(kOffset));
  unsigned misses = 0;
  for (std::size_t half = 0; half < 2; ++half) {
    const __m128i v = _mm_add_epi32(_mm_madd_epi16(high, load(block.fold[half])), low);
    const __m128 even = _mm_castsi128_ps(_mm_mul_epu32(v, load(block.inverse[2 * half])));
    const __m128 odd =
        _mm_castsi128_ps(_mm_mul_epu32(_mm_srli_epi64(v, 32), load(block.inverse[2 * half + 1])));
    const __m128i products = _mm_castps_si128(_mm_shuffle_ps(even, odd, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i above =
        _mm_cmpgt_epi32(_mm_xor_si128(products, offset), load(block.offset_max_quotient[half]));
    misses |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(above))) << (4 * half);
  }
  return ~misses & 0xFFU;
}

// The loops of both widths, as trial_divide_wide's.
[[gnu::noinline]] TrialResult trial_divide_sse2(std::uint64_t n, std::size_t first,
                                                std::size_t last) noexcept {
  const __m128i high = _mm_set1_epi32(static_cast<int>(n >> kFoldShift));
  const __m128i low = _mm_set1_epi32(static_cast<int>(n & kFoldMask));
  for (std::size_t b = first; b < last; ++b) {
    const unsigned hits = sse2_block_hits(high, low, kSse2Blocks[b]);
    if (hits != 0U) {
      return {TrialResult::kDivisor,
              kPrimes[b * kTrialBlock + static_cast<std::size_t>(std::countr_zero(hits))]};
    }
    if (kBlockSquares[b] >= n) {
      return {TrialResult::kPrime, n};
    }
  }
  return {TrialResult::kUnknown, 0};
}

// AVX2, where the processor has it (chosen at run time): a whole block in
// one vector, and a 32-bit multiplication and an unsigned minimum per lane,
// so that x <= max is min(x, max) == x.
struct alignas(32) Avx2Block {
  std::array<std::uint32_t, kTrialBlock> fold;  // 2^31 mod p
  std::array<std::uint32_t, kTrialBlock> inverse;
  std::array<std::uint32_t, kTrialBlock> max_quotient;
};

constexpr std::array<Avx2Block, kTrialBlocks> make_avx2_blocks() {
  std::array<Avx2Block, kTrialBlocks> blocks{};
  for (std::size_t b = 0; b < kTrialBlocks; ++b) {
    for (std::size_t i = 0; i < kTrialBlock; ++i) {
      const std::uint32_t p = kPrimes[b * kTrialBlock + i];
      const auto d = divisibility_by<std::uint32_t>(p);
      blocks[b].fold[i] = fold_of(p);
      blocks[b].inverse[i] = d.inverse;
      blocks[b].max_quotient[i] = d.max_quotient;
    }
  }
  return blocks;
}
constexpr auto kAvx2Blocks = make_avx2_blocks();

// (A lambda would not take the function's target.)
[[gnu::target("avx2")]] inline __m256i load(const std::array<std::uint32_t, kTrialBlock>& lanes) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes.data()));
}

[[gnu::target("avx2")]] inline unsigned avx2_block_hits(__m256i high, __m256i low,
                                                        const Avx2Block& block) noexcept {
  const __m256i v = _mm256_add_epi32(_mm256_madd_epi16(high, load(block.fold)), low);
  const __m256i products = _mm256_mullo_epi32(v, load(block.inverse));
  const __m256i within =
      _mm256_cmpeq_epi32(_mm256_min_epu32(products, load(block.max_quotient)), products);
  return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(within)));
}

[[gnu::target("avx2")]] TrialResult trial_divide_avx2(std::uint64_t n, std::size_t first,
                                                      std::size_t last) noexcept {
  const __m256i high = _mm256_set1_epi32(static_cast<int>(n >> kFoldShift));
  const __m256i low = _mm256_set1_epi32(static_cast<int>(n & kFoldMask));
  for (std::size_t b = first; b < last; ++b) {
    const unsigned hits = avx2_block_hits(high, low, kAvx2Blocks[b]);
    if (hits != 0U) {
      return {TrialResult::kDivisor,
              kPrimes[b * kTrialBlock + static_cast<std::size_t>(std::countr_zero(hits))]};
    }
    if (kBlockSquares[b] >= n) {
      return {TrialResult::kPrime, n};
    }
  }
  return {TrialResult::kUnknown, 0};
}

// Asked once, at start-up, so that a call tests a flag and jumps (the
// processor's features are read first, as this may run before the
// library's own start-up code).
const bool kHasAvx2 = []() noexcept {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

#endif

}  // namespace

bool trial_lanes_available(TrialLanes lanes) noexcept {
#if FACTORIZER_TRIAL_SSE2
  return lanes != TrialLanes::kAvx2 || kHasAvx2;
#else
  return lanes == TrialLanes::kWide;
#endif
}

TrialResult trial_divide_with([[maybe_unused]] TrialLanes lanes, std::uint64_t n, std::size_t first,
                              std::size_t last) noexcept {
#if FACTORIZER_TRIAL_SSE2
  if (n < kFoldedBelow && lanes == TrialLanes::kSse2) {
    return trial_divide_sse2(n, first, last);
  }
  if (n < kFoldedBelow && lanes == TrialLanes::kAvx2) {
    return trial_divide_avx2(n, first, last);
  }
#endif
  return trial_divide_wide(n, first, last);
}

// Kept out of line, as the scalar loop was before the folded ones: inlined
// into the search, it grows the line loop's callees past what the
// optimizer inlines there.
[[gnu::noinline]] TrialResult trial_divide(std::uint64_t n, std::size_t first,
                                           std::size_t last) noexcept {
#if FACTORIZER_TRIAL_SSE2
  if (n < kFoldedBelow) {
    return kHasAvx2 ? trial_divide_avx2(n, first, last) : trial_divide_sse2(n, first, last);
  }
#endif
  return trial_divide_wide(n, first, last);
}

std::uint64_t middle_prime_divisor(std::uint64_t n, std::uint64_t below) noexcept {
  for (std::size_t b = 0; b < kMiddleCount && kMiddlePrimes[b] < below; b += kTrialBlock) {
    const std::size_t i = first_divisor_in_block(n, &kMiddleDivisibility[b]);
    if (i < kTrialBlock) {
      return kMiddlePrimes[b + i] < below ? kMiddlePrimes[b + i] : 0;
    }
  }
  return 0;
}

}  // namespace factor::detail
