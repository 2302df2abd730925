// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The Montgomery arithmetics, the one choice among them by size, and the
// inverses under them, each against a plain computation with 128-bit
// remainders.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "factor/detail/arithmetic_by_size.h"
#include "factor/detail/inverse.h"
#include "factor/detail/modular_inverse.h"
#include "factor/detail/montgomery.h"
#include "tests/oracle/slow_prime.h"

namespace {

using namespace factor::detail;  // NOLINT: the pieces under test
using oracle::mul_mod;

// Values that stress carries and comparisons: both ends of the range and
// random ones.
std::vector<std::uint64_t> samples_below(std::uint64_t n, std::mt19937_64& random) {
  std::vector<std::uint64_t> values = {0, 1, 2, n / 2, n - 2, n - 1};
  for (int i = 0; i < 200; ++i) {
    values.push_back(random() % n);
  }
  return values;
}

TEST(InverseModulo2To64, InvertsAndDividesExactly) {
  std::mt19937_64 random(1);
  std::vector<std::uint64_t> odd = {1, 3, 5, 0xFFFFFFFFFFFFFFFFU, 0x8000000000000001U, 4139};
  for (int i = 0; i < 1000; ++i) {
    odd.push_back(random() | 1U);
  }
  for (const std::uint64_t a : odd) {
    EXPECT_EQ(a * inverse_mod_2_64(a), 1U) << a;
    const std::uint64_t q = random() % (~std::uint64_t{0} / a);  // a * q fits
    EXPECT_EQ(exact_quotient(a * q, a), q) << a;
  }
}

// ---- The Montgomery arithmetics, each over its own moduli and extremes ----

// What a test needs to know of each arithmetic: moduli up to its bound, and
// the raw words at the ends of its Value and Operand ranges.
template <class M>
struct Ranges;

// The extremes of [0, multiple * n), and random words in it.
std::vector<std::uint64_t> unsigned_extremes(std::uint64_t n, std::uint64_t multiple,
                                             std::mt19937_64& random) {
  const std::uint64_t top = multiple * n;
  std::vector<std::uint64_t> words = {0, 1, n / 2, n - 2, n - 1};
  if (multiple > 1) {
    words.insert(words.end(), {n, n + 1, top / 2, top - 2, top - 1});
  }
  for (int i = 0; i < 24; ++i) {
    words.push_back(random() % top);
  }
  return words;
}

template <>
struct Ranges<Montgomery63> {
  static std::vector<std::uint64_t> moduli() {
    return {3,
            4139ULL * 4153,
            4294967291ULL,
            1000000007ULL * 1000000009,
            4611686018427387847ULL,
            9223372036854775783ULL,
            9223372036854775807ULL};
  }
  static constexpr std::uint64_t kValueMultiple = 1;
  static constexpr std::uint64_t kOperandMultiple = 1;
  static constexpr bool kBalancedOperands = false;
};

template <>
struct Ranges<Montgomery62> {
  static std::vector<std::uint64_t> moduli() {
    return {3,
            4139ULL * 4153,
            1152921504606846883ULL,
            2305843009213693951ULL,
            4611686018427387847ULL,
            4611686018427387903ULL};
  }
  static constexpr std::uint64_t kValueMultiple = 1;
  static constexpr std::uint64_t kOperandMultiple = 2;
  static constexpr bool kBalancedOperands = false;
};

template <>
struct Ranges<Montgomery60> {
  static std::vector<std::uint64_t> moduli() {
    return {3, 4139ULL * 4153, 4294967291ULL * 268435399, 1152921504606846883ULL,
            1152921504606846975ULL};
  }
  static constexpr std::uint64_t kValueMultiple = 2;
  static constexpr std::uint64_t kOperandMultiple = 4;
  static constexpr bool kBalancedOperands = false;
};

template <>
struct Ranges<Montgomery63Balanced> {
  static std::vector<std::uint64_t> moduli() {
    return {3,
            4139ULL * 4153,
            1000000007ULL * 1000000009,
            4611686018427388039ULL,
            9223372036854775783ULL,
            9223372036854775807ULL};
  }
  static constexpr std::uint64_t kValueMultiple = 1;
  static constexpr std::uint64_t kOperandMultiple = 1;
  static constexpr bool kBalancedOperands = true;
};

// The residue modulo n of an operand's raw word: signed for a balanced one.
template <class M>
std::uint64_t operand_residue(std::uint64_t word, std::uint64_t n) {
  if constexpr (Ranges<M>::kBalancedOperands) {
    const auto x = static_cast<std::int64_t>(word);
    const std::int64_t r = x % static_cast<std::int64_t>(n);
    return static_cast<std::uint64_t>(r < 0 ? r + static_cast<std::int64_t>(n) : r);
  } else {
    return word % n;
  }
}

template <class M>
bool operand_in_range(std::uint64_t word, std::uint64_t n) {
  if constexpr (Ranges<M>::kBalancedOperands) {
    const auto signed_word = static_cast<std::int64_t>(word);
    return -static_cast<std::int64_t>(n) <= signed_word &&
           signed_word < static_cast<std::int64_t>(n);
  } else {
    return word < Ranges<M>::kOperandMultiple * n;
  }
}

template <class M>
std::vector<std::uint64_t> operand_extremes(std::uint64_t n, std::mt19937_64& random) {
  if constexpr (Ranges<M>::kBalancedOperands) {
    std::vector<std::uint64_t> words = {0,     1,     n / 2,     n - 1,
                                        0 - n, 1 - n, 0 - n / 2, ~std::uint64_t{0}};
    for (int i = 0; i < 24; ++i) {
      words.push_back(random() % n - random() % n);
    }
    return words;
  } else {
    return unsigned_extremes(n, Ranges<M>::kOperandMultiple, random);
  }
}

// a * b / R mod n, the held value of a product, from plain remainders.
std::uint64_t held_product(std::uint64_t a, std::uint64_t b, std::uint64_t n) {
  const auto r_inverse_times = [n](std::uint64_t x) {
    // x / 2^64 mod n: halve 64 times, adding n to odd values.
    oracle::uint128 y = x % n;
    for (int i = 0; i < 64; ++i) {
      y = (y & 1U) != 0U ? (y + n) / 2 : y / 2;
    }
    return static_cast<std::uint64_t>(y);
  };
  return r_inverse_times(mul_mod(a, b, n));
}

template <class M>
class MontgomeryArithmetic : public ::testing::Test {};

using Arithmetics =
    ::testing::Types<Montgomery63, Montgomery62, Montgomery60, Montgomery63Balanced>;
TYPED_TEST_SUITE(MontgomeryArithmetic, Arithmetics);

// Every product of two operands from the ends of their range is the held
// value of the product, and lies in the Value range.
TYPED_TEST(MontgomeryArithmetic, ProductsOfExtremeOperandsAreExactAndInRange) {
  using M = TypeParam;
  using Operand = typename M::Operand;
  for (const std::uint64_t n : Ranges<M>::moduli()) {
    ASSERT_LT(n, M::kModulusBelow);
    const M m(n);
    ASSERT_EQ(m.one().word(), static_cast<std::uint64_t>((oracle::uint128{1} << 64U) % n)) << n;
    ASSERT_EQ(m.reduced_arithmetic().modulus(), n);
    ASSERT_EQ(m.balanced_arithmetic().one(), m.one());
    std::mt19937_64 random(n);
    const std::vector<std::uint64_t> words = operand_extremes<M>(n, random);
    for (const std::uint64_t x : words) {
      for (const std::uint64_t y : words) {
        const std::uint64_t product = m.multiply(Operand(x), Operand(y)).word();
        ASSERT_LT(product, Ranges<M>::kValueMultiple * n) << x << " * " << y << " mod " << n;
        ASSERT_EQ(product % n, held_product(operand_residue<M>(x, n), operand_residue<M>(y, n), n))
            << x << " * " << y << " mod " << n;
      }
      ASSERT_EQ(m.square(Operand(x)).word(), m.multiply(Operand(x), Operand(x)).word());
    }
  }
}

template <class M>
class UnreducedArithmetic : public ::testing::Test {};

using UnreducedArithmetics = ::testing::Types<Montgomery62, Montgomery60, Montgomery63Balanced>;
TYPED_TEST_SUITE(UnreducedArithmetic, UnreducedArithmetics);

// The sums and differences of values from the ends of their range are
// congruent and lie in the Operand range, which the test above multiplies;
// reduce() and reduced_product() give reduced values.
TYPED_TEST(UnreducedArithmetic, SumsAndDifferencesStayInTheOperandRange) {
  using M = TypeParam;
  using Value = typename M::Value;
  for (const std::uint64_t n : Ranges<M>::moduli()) {
    const M m(n);
    std::mt19937_64 random(n + 1);
    const std::vector<std::uint64_t> words =
        unsigned_extremes(n, Ranges<M>::kValueMultiple, random);
    for (const std::uint64_t a : words) {
      for (const std::uint64_t b : words) {
        const std::uint64_t sum = m.add(Value(a), Value(b)).word();
        const std::uint64_t difference = m.subtract(Value(a), Value(b)).word();
        ASSERT_TRUE(operand_in_range<M>(sum, n)) << a << " + " << b << " mod " << n;
        ASSERT_TRUE(operand_in_range<M>(difference, n)) << a << " - " << b << " mod " << n;
        ASSERT_EQ(operand_residue<M>(sum, n), (a % n + b % n) % n)
            << a << " + " << b << " mod " << n;
        ASSERT_EQ(operand_residue<M>(difference, n), (a % n + n - b % n) % n)
            << a << " - " << b << " mod " << n;
        const Reduced reduced = m.reduce(m.add(Value(a), Value(b)));
        ASSERT_EQ(reduced.word(), (a % n + b % n) % n) << a << " + " << b << " mod " << n;
        ASSERT_EQ(m.multiply_reduced(Value(a), Value(b)).word(), held_product(a % n, b % n, n))
            << a << " * " << b << " mod " << n;
      }
    }
    const std::vector<std::uint64_t> operands = operand_extremes<M>(n, random);
    for (const std::uint64_t x : operands) {
      ASSERT_EQ(m.reduce(typename M::Operand(x)).word(), operand_residue<M>(x, n))
          << x << " mod " << n;
    }
  }
}

// The reduced arithmetic's own operations, against plain remainders.
TEST(ReducedArithmetic, AgreesWithPlainRemainders) {
  for (const std::uint64_t n : Ranges<Montgomery63>::moduli()) {
    const Montgomery63 m(n);
    std::mt19937_64 random(n + 2);
    const std::vector<std::uint64_t> values = unsigned_extremes(n, 1, random);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::uint64_t a = values[i];
      const std::uint64_t b = values[(i * 7 + 3) % values.size()];
      const Reduced fa = m.to_form(a);
      const Reduced fb = m.to_form(b);
      ASSERT_EQ(m.from_form(fa), a) << n;
      ASSERT_EQ(m.from_form(m.multiply(fa, fb)), mul_mod(a, b, n))
          << a << " * " << b << " mod " << n;
      ASSERT_EQ(m.from_form(m.add(fa, fb)),
                static_cast<std::uint64_t>((static_cast<oracle::uint128>(a) + b) % n));
      ASSERT_EQ(m.from_form(m.subtract(fa, fb)), a >= b ? a - b : n - (b - a));
      ASSERT_EQ(m.from_form(m.pow(fa, b)), oracle::pow_mod(a, b, n));
      // x * 2x, as the prime test's doubling step takes it.
      ASSERT_EQ(m.multiply(fa, m.add_unreduced(fa, fa)), m.multiply(fa, m.add(fa, fa)));
    }
    ASSERT_EQ(m.from_form(InverseInForm(m).r_squared()),
              static_cast<std::uint64_t>((oracle::uint128{1} << 64U) % n));
    // Balanced values run over [-n, n); their products left uncorrected
    // stay strictly within (-n, n) and congruent to the reduced products.
    const Montgomery63Balanced mb = m.balanced_arithmetic();
    std::vector<std::uint64_t> balanced = operand_extremes<Montgomery63Balanced>(n, random);
    for (const std::uint64_t x : balanced) {
      for (const std::uint64_t y : balanced) {
        const std::uint64_t product = mb.multiply_unreduced(Balanced(x), Balanced(y)).word();
        const std::uint64_t magnitude =
            static_cast<std::int64_t>(product) < 0 ? 0 - product : product;
        ASSERT_LT(magnitude, n) << x << ", " << y << " mod " << n;
        ASSERT_EQ(mb.reduce(Balanced(product)).word(),
                  held_product(operand_residue<Montgomery63Balanced>(x, n),
                               operand_residue<Montgomery63Balanced>(y, n), n))
            << x << ", " << y << " mod " << n;
      }
    }
    for (const std::uint64_t a : values) {
      for (const std::uint64_t b : {std::uint64_t{0}, n / 2, n - 1}) {
        ASSERT_EQ(mb.reduce(mb.subtract(Reduced(a), Reduced(b))),
                  m.subtract(Reduced(a), Reduced(b)));
      }
    }
  }
}

TEST(InverseInForm, InvertsHeldValuesOrFindsNoInverse) {
  for (const std::uint64_t n :
       {std::uint64_t{3}, std::uint64_t{4139} * 4153, std::uint64_t{1000000007} * 1000000009,
        std::uint64_t{9223372036854775783}, (std::uint64_t{1} << 63U) - 1}) {
    const Montgomery63 m(n);
    const InverseInForm inverse_of(m);
    std::mt19937_64 random(n + 1);
    for (const std::uint64_t a : samples_below(n, random)) {
      const Reduced held = m.to_form(a);
      const Reduced inverse = inverse_of.of(held);
      if (std::gcd(a, n) == 1) {
        ASSERT_NE(inverse.word(), 0U) << a << " mod " << n;
        ASSERT_EQ(m.multiply(held, inverse), m.one()) << a << " mod " << n;
      } else {
        ASSERT_EQ(inverse.word(), 0U) << a << " mod " << n;
      }
    }
  }
}

TEST(AlmostInverse, GivesInverseTimesPowerOfTwo) {
  std::mt19937_64 random(5);
  for (const std::uint64_t p :
       {std::uint64_t{3}, std::uint64_t{4139} * 4153, std::uint64_t{9223372036854775783},
        (std::uint64_t{1} << 63U) - 1}) {
    const unsigned bits = 64U - static_cast<unsigned>(__builtin_clzll(p));
    for (int i = 0; i < 200; ++i) {
      const std::uint64_t a = 1 + random() % (p - 1);
      std::uint64_t x = 0;
      unsigned k = 0;
      const bool invertible = almost_inverse(a, p, x, k);
      ASSERT_EQ(invertible, std::gcd(a, p) == 1) << a << " mod " << p;
      if (invertible) {
        ASSERT_EQ(mul_mod(a, x, p), oracle::pow_mod(2, k, p)) << a << " mod " << p;
        ASSERT_GE(k, bits - 1);
        ASSERT_LE(k, 2 * bits);
      }
    }
  }
}

// ---- The one choice of arithmetic by size ----------------------------------

template <class M>
const char* arithmetic_name(const M& /*m*/) {
  if constexpr (std::is_same_v<M, Montgomery60>) {
    return "Montgomery60";
  } else if constexpr (std::is_same_v<M, Montgomery62>) {
    return "Montgomery62";
  } else if constexpr (std::is_same_v<M, Montgomery63Balanced>) {
    return "Montgomery63Balanced";
  } else {
    return "Montgomery63";
  }
}

struct ChoiceCase {
  std::uint64_t n;
  const char* reduced;   // with nothing left unreduced
  const char* sums;      // with sums and differences left unreduced
  const char* products;  // with products left unreduced too
};

// Either side of each bound, the cheapest arithmetic that serves n and
// leaves unreduced only what the caller allows.
TEST(ArithmeticBySize, PicksTheCheapestThatServes) {
  const ChoiceCase cases[] = {
      {3, "Montgomery63", "Montgomery62", "Montgomery60"},
      {kUnreducedProductsBelow - 1, "Montgomery63", "Montgomery62", "Montgomery60"},
      {kUnreducedProductsBelow + 1, "Montgomery63", "Montgomery62", "Montgomery62"},
      {kUnreducedSumsBelow - 1, "Montgomery63", "Montgomery62", "Montgomery62"},
      {kUnreducedSumsBelow + 1, "Montgomery63", "Montgomery63Balanced", "Montgomery63Balanced"},
      {kSearchBelow - 1, "Montgomery63", "Montgomery63Balanced", "Montgomery63Balanced"},
  };
  const auto name = [](const auto& m) {
    EXPECT_LT(m.modulus(), std::decay_t<decltype(m)>::kModulusBelow);
    return std::string(arithmetic_name(m));
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(with_arithmetic_for<Unreduced::kNothing>(c.n, name), c.reduced) << c.n;
    EXPECT_EQ(with_arithmetic_for<Unreduced::kSums>(c.n, name), c.sums) << c.n;
    EXPECT_EQ(with_arithmetic_for<Unreduced::kProducts>(c.n, name), c.products) << c.n;
  }
}

}  // namespace
