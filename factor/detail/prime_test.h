#pragma once

#include <cstdint>

namespace factor::detail {

// Deterministic primality for every n < 2^64.
bool is_prime(std::uint64_t n) noexcept;

}  // namespace factor::detail
