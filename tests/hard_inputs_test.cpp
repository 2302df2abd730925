// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The divisor search on the inputs that are hardest for its fast methods,
// every answer checked by a slow prime test that shares no code with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "factor/mnogitel.h"
#include "tests/oracle/slow_prime.h"

namespace {

using Factors = std::vector<std::uint64_t>;

// n split the way the factor command does it: mnogitel on n, then on each
// cofactor, until 1 is left.  Each step's d * q must give back its n.
Factors factors_of(std::uint64_t n) {
  Factors factors;
  auto rest = static_cast<std::int64_t>(n);
  while (rest > 1) {
    std::int64_t d = 0;
    std::int64_t q = 0;
    factor::mnogitel(rest, d, q);
    if (d < 2 || q < 1 || d > rest / q || d * q != rest) {
      ADD_FAILURE() << "mnogitel(" << rest << ") gave d = " << d << ", q = " << q;
      break;
    }
    factors.push_back(static_cast<std::uint64_t>(d));
    rest = q;
  }
  return factors;
}

std::string to_text(const Factors& factors) {
  std::string text;
  for (const std::uint64_t f : factors) {
    text += (text.empty() ? "" : " * ") + std::to_string(f);
  }
  return text;
}

// The factors multiply back to n, come smallest first and are each prime by
// the slow test.  Then they are n's factorization, and by its uniqueness
// the first one is the smallest prime factor: mnogitel's d for n.
::testing::AssertionResult IsPrimeFactorization(std::uint64_t n, const Factors& factors) {
  oracle::uint128 product = 1;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (!oracle::is_prime(factors[i])) {
      return ::testing::AssertionFailure()
             << n << " = " << to_text(factors) << ": " << factors[i] << " is not prime";
    }
    if (i > 0 && factors[i] < factors[i - 1]) {
      return ::testing::AssertionFailure() << n << " = " << to_text(factors) << ": out of order";
    }
    product *= factors[i];
  }
  if (product != n) {
    return ::testing::AssertionFailure() << n << " != " << to_text(factors);
  }
  return ::testing::AssertionSuccess();
}

void ExpectFactorization(std::uint64_t n) { EXPECT_TRUE(IsPrimeFactorization(n, factors_of(n))); }

// For numbers built from known primes: exactly those primes, in order.
void ExpectFactors(std::uint64_t n, const Factors& expected) {
  const Factors found = factors_of(n);
  EXPECT_TRUE(IsPrimeFactorization(n, found));
  EXPECT_EQ(found, expected) << n;
}

constexpr std::uint64_t kTop = std::uint64_t{1} << 63U;  // beyond Int64

using oracle::random_prime;

TEST(HardInputs, SemiprimesOfEverySize) {
  std::mt19937_64 random(20240601);
  for (unsigned bits = 3; bits <= 63; ++bits) {
    const std::uint64_t low = std::uint64_t{1} << (bits - 1);
    const std::uint64_t high = low - 1 + low;  // 2^bits - 1 without overflow
    const unsigned small_bits = bits / 2 > 1 ? bits / 2 : 2;
    int made = 0;
    for (int attempt = 0; attempt < 400 && made < 12; ++attempt) {
      const std::uint64_t p = random_prime(random, small_bits);
      // q >= p with p*q in [2^(bits-1), 2^bits - 1].
      std::uint64_t q_low = (low + p - 1) / p;
      q_low = q_low < p ? p : q_low;
      const std::uint64_t q_high = high / p;
      if (q_low > q_high) {
        continue;
      }
      const std::uint64_t q = oracle::next_prime(q_low + random() % (q_high - q_low + 1));
      if (q > q_high) {
        continue;
      }
      ExpectFactors(p * q, {p, q});
      ++made;
    }
    EXPECT_GT(made, 0) << "no semiprime of " << bits << " bits";
  }
}

TEST(HardInputs, SemiprimesOfTwoPrimesOf31And32Bits) {
  std::mt19937_64 random(31);
  for (int i = 0; i < 60; ++i) {
    const std::uint64_t p = random_prime(random, 31);
    std::uint64_t q = 0;
    do {
      q = random_prime(random, 32);
    } while (p * q >= kTop);  // p < 2^31, q < 2^32: the product fits 64 bits
    ExpectFactors(p * q, {p, q});
  }
}

TEST(HardInputs, SemiprimesWithOneFactorJustPastTrialDivision) {
  // The primes either side of the trial table's end (its last prime is
  // 4133, kTrialBound 4139), times large primes: below it trial division
  // finds them, above it the curves or rho must.
  std::mt19937_64 random(7);
  for (std::uint64_t p = 4093; p < 4500; p = oracle::next_prime(p + 1)) {
    const std::uint64_t q = oracle::previous_prime((kTop - 1) / p);
    ExpectFactors(p * q, {p, q});
    const std::uint64_t r = random_prime(random, 40);
    ExpectFactors(p * r, {p, r});
  }
}

TEST(HardInputs, ProductsOfThreeLargePrimes) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 40; ++i) {
    Factors f = {random_prime(random, 21), random_prime(random, 21), random_prime(random, 21)};
    std::sort(f.begin(), f.end());
    ExpectFactors(f[0] * f[1] * f[2], f);
  }
  for (int i = 0; i < 20; ++i) {
    // One small part and a large semiprime: the curves may split off
    // either part first.
    Factors f = {random_prime(random, 14), random_prime(random, 24), random_prime(random, 25)};
    std::sort(f.begin(), f.end());
    ExpectFactors(f[0] * f[1] * f[2], f);
  }
  for (int i = 0; i < 40; ++i) {
    // Two small parts and a large one: whichever small part the curves
    // split off first, the least prime must still be found in the rest.
    Factors f = {random_prime(random, 14), random_prime(random, 15), random_prime(random, 32)};
    std::sort(f.begin(), f.end());
    ExpectFactors(f[0] * f[1] * f[2], f);
  }
}

TEST(HardInputs, SquaresAndCubesOfLargePrimes) {
  // The largest primes whose square, or cube, is still an Int64.
  std::uint64_t p = 3037000499;  // floor(sqrt(2^63 - 1))
  for (int i = 0; i < 10; ++i) {
    p = oracle::previous_prime(p);
    ExpectFactors(p * p, {p, p});
    --p;
  }
  p = 2097151;  // floor(cbrt(2^63 - 1))
  for (int i = 0; i < 10; ++i) {
    p = oracle::previous_prime(p);
    ExpectFactors(p * p * p, {p, p, p});
    --p;
  }
  // Higher powers, and powers of the first primes past trial division.
  for (const std::uint64_t base : {std::uint64_t{4139}, std::uint64_t{4153}, std::uint64_t{6203}}) {
    Factors f;
    oracle::uint128 power = 1;
    while (power * base < kTop) {
      power *= base;
      f.push_back(base);
      ExpectFactors(static_cast<std::uint64_t>(power), f);
    }
  }
  p = oracle::previous_prime(55108);  // p^4 < 2^63
  ExpectFactors(p * p * p * p, {p, p, p, p});
  // A square times another large prime, both ways round.
  std::mt19937_64 random(2);
  for (int i = 0; i < 10; ++i) {
    const std::uint64_t a = random_prime(random, 20);
    const std::uint64_t b = random_prime(random, 21);
    ExpectFactors(a * a * b, a < b ? Factors{a, a, b} : Factors{b, a, a});
    ExpectFactors(a * b * b, a < b ? Factors{a, b, b} : Factors{b, b, a});
  }
}

TEST(HardInputs, CarmichaelNumbers) {
  const Factors small = {561U,    1105U,   1729U,   2465U,   2821U,   6601U,   8911U,   10585U,
                         15841U,  29341U,  41041U,  46657U,  52633U,  62745U,  63973U,  75361U,
                         101101U, 115921U, 126217U, 162401U, 172081U, 188461U, 252601U, 278545U};
  for (const std::uint64_t n : small) {
    ExpectFactorization(n);
  }
  // Chernick's (6k+1)(12k+1)(18k+1), a Carmichael number whenever all
  // three are prime; the largest ones below 2^63.
  int found = 0;
  for (std::uint64_t k = 190000; found < 12; --k) {
    const Factors f = {6 * k + 1, 12 * k + 1, 18 * k + 1};
    if (oracle::is_prime(f[0]) && oracle::is_prime(f[1]) && oracle::is_prime(f[2]) &&
        static_cast<oracle::uint128>(f[0]) * f[1] * f[2] < kTop) {
      ExpectFactors(f[0] * f[1] * f[2], f);
      ++found;
    }
  }
}

TEST(HardInputs, StrongPseudoprimes) {
  // Composites that pass Miller-Rabin to base 2: the smallest ones, and
  // large ones of the form p * (k(p - 1) + 1).
  const Factors base_2 = {2047U,
                          3277U,
                          4033U,
                          4681U,
                          8321U,
                          15841U,
                          29341U,
                          42799U,
                          49141U,
                          52633U,
                          65281U,
                          74665U,
                          80581U,
                          85489U,
                          88357U,
                          90751U,
                          1312493873701U,
                          1373165041951U,
                          2073085231951U,
                          2832816352957U,
                          3164333115877U,
                          3436564244107U,
                          2536690453549736221U,
                          4310786616205594141U,
                          4347485840047984453U,
                          5150316179817663427U,
                          5217724771453994827U,
                          5449207688085154927U,
                          5921766337897975207U,
                          5968900549449661141U,
                          7288323727122217501U,
                          7739340507322597951U,
                          8422286246447885797U,
                          8488403154737110153U};
  for (const std::uint64_t n : base_2) {
    ASSERT_TRUE(oracle::is_strong_probable_prime(n, 2) && !oracle::is_prime(n)) << n;
    ExpectFactorization(n);
  }
  // Composites that pass it to each of the bases 2, 3, 5 and 7 at once
  // (the last to every prime base up to 31).
  const Factors bases_2_3_5_7 = {3215031751U, 2152302898747U, 3474749660383U, 341550071728321U,
                                 3825123056546413051U};
  for (const std::uint64_t n : bases_2_3_5_7) {
    for (const std::uint64_t a : {2U, 3U, 5U, 7U}) {
      ASSERT_TRUE(oracle::is_strong_probable_prime(n, a)) << n << " base " << a;
    }
    ASSERT_FALSE(oracle::is_prime(n)) << n;
    ExpectFactorization(n);
  }
}

// Numbers with no Lucas parameter among those the prime test tries (1 mod
// 8 and squares modulo every odd prime up to 101), which the test answers
// by Miller-Rabin to fixed bases instead: primes, and composites of large
// primes, as whole inputs and inside products.
TEST(HardInputs, NumbersWithoutALucasParameter) {
  const Factors inputs = {5181999312732150841U, 3609596681611554841U, 7751831123677785769U,
                          1674756984289U,       7539529367095012681U, 57369870422281561U,
                          60790947864388921U,   64751575571929U};
  for (const std::uint64_t n : inputs) {
    ExpectFactorization(n);
  }
  ExpectFactors(1674756984289U * 4139U, {4139U, 1674756984289U});
  ExpectFactors(276416289581041U * 4159U, {4159U, 276416289581041U});
}

TEST(HardInputs, AnswersDoNotDependOnEarlierCalls) {
  // The search keeps nothing between calls: each answer must be the same
  // whichever numbers came before, the rest of the last one split among
  // them, in turn or out of it.
  const std::uint64_t p = 1000003;
  const std::uint64_t q = 2000029;
  const std::uint64_t r = 4000037;
  const std::uint64_t n = p * q * r;
  const auto smallest = [](std::uint64_t m) {
    std::int64_t d = 0;
    std::int64_t cofactor = 0;
    factor::mnogitel(static_cast<std::int64_t>(m), d, cofactor);
    return static_cast<std::uint64_t>(d);
  };
  EXPECT_EQ(smallest(n), p);
  EXPECT_EQ(smallest(p * r), p);  // not the rest q * r
  EXPECT_EQ(smallest(q * r), q);
  EXPECT_EQ(smallest(n), p);
  EXPECT_EQ(smallest(q * r), q);  // the rest, in turn
  EXPECT_EQ(smallest(r), r);
  EXPECT_EQ(smallest(q * r), q);  // and again afterwards
  EXPECT_EQ(smallest(r * 4139), 4139U);
}

TEST(HardInputs, PrimesJustBelowTwoToThe63) {
  std::uint64_t p = kTop - 1;
  for (int i = 0; i < 200; ++i) {
    p = oracle::previous_prime(p);
    std::int64_t d = 0;
    std::int64_t q = 0;
    factor::mnogitel(static_cast<std::int64_t>(p), d, q);
    EXPECT_EQ(static_cast<std::uint64_t>(d), p);
    EXPECT_EQ(q, 1) << p;
    --p;
  }
}

TEST(HardInputs, EveryNumberJustBelowTwoToThe63) {
  for (std::uint64_t n = kTop - 3000; n < kTop; ++n) {
    ExpectFactorization(n);
  }
}

}  // namespace
