// Independent models for the fuzz targets: the program's rules for reading a
// number and for primality, written plainly and sharing no code with the
// library, so that a fault in the library cannot hide in its own reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace model {

using u128 = unsigned __int128;

constexpr u128 kTwo64 = u128{1} << 64U;
constexpr u128 kTwo63 = u128{1} << 63U;

// What an input text gives as a number.  The accumulator is kept as an exact
// 128-bit value (it never exceeds 16 * 2^60 + 15 before the guard refuses the
// next digit), and every reading of it as a signed 64-bit value is done by
// hand, modulo 2^64.
inline std::int64_t number_of_text(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') {
    i = i + 1;
  }
  bool minus = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    minus = text[i] == '-';
    i = i + 1;
  }
  u128 base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    i = i + 1;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i = i + 2;
  }
  const u128 bound = base == 10 ? u128{922337203685477580U} : (u128{1} << 60U) - 1U;
  const char* const digits = base == 10 ? "0123456789" : "0123456789abcdefABCDEF";

  u128 acc = 0;
  for (; i < text.size(); i = i + 1) {
    // memchr, not strchr: a NUL byte in the text must not match the end of
    // the digit list.
    const void* found = std::memchr(digits, text[i], std::strlen(digits));
    if (found == nullptr) {
      break;
    }
    const u128 as_unsigned = acc % kTwo64;
    const bool negative_as_signed = as_unsigned >= kTwo63;
    if (negative_as_signed || as_unsigned > bound) {
      break;
    }
    std::size_t value = static_cast<std::size_t>(static_cast<const char*>(found) - digits);
    if (value >= 16) {
      value -= 6;  // the upper-case letters A to F
    }
    acc = acc * base + value;
  }
  acc %= kTwo64;
  if (minus) {
    acc = (kTwo64 - acc) % kTwo64;
  }
  const __int128 signed_value = acc >= kTwo63 ? static_cast<__int128>(acc) - static_cast<__int128>(kTwo64)
                                               : static_cast<__int128>(acc);
  return static_cast<std::int64_t>(signed_value);
}

inline std::uint64_t power_mod(std::uint64_t base, std::uint64_t exponent, std::uint64_t m) {
  u128 result = 1;
  u128 b = base % m;
  while (exponent > 0) {
    if ((exponent & 1U) != 0) {
      result = result * b % m;
    }
    b = b * b % m;
    exponent >>= 1U;
  }
  return static_cast<std::uint64_t>(result);
}

// Primality, slowly: trial division by every candidate up to the square root
// below 2^32 (at most 65536 steps); above that, Miller-Rabin with the first
// twelve primes as bases, which has no false answer below 3.3 * 10^24, with
// plain 128-bit products.
inline bool is_prime(std::uint64_t n) {
  if (n < 2) {
    return false;
  }
  if (n < (std::uint64_t{1} << 32U)) {
    for (std::uint64_t k = 2; k * k <= n; ++k) {
      if (n % k == 0) {
        return false;
      }
    }
    return true;
  }
  if (n % 2 == 0) {
    return false;
  }
  std::uint64_t odd = n - 1;
  unsigned twos = 0;
  while (odd % 2 == 0) {
    odd /= 2;
    ++twos;
  }
  for (const std::uint64_t a : {2U, 3U, 5U, 7U, 11U, 13U, 17U, 19U, 23U, 29U, 31U, 37U}) {
    std::uint64_t x = power_mod(a, odd, n);
    if (x == 1 || x == n - 1) {
      continue;
    }
    bool witness = true;
    for (unsigned r = 1; r < twos; ++r) {
      x = static_cast<std::uint64_t>(u128{x} * x % n);
      if (x == n - 1) {
        witness = false;
        break;
      }
    }
    if (witness) {
      return false;
    }
  }
  return true;
}

}  // namespace model
