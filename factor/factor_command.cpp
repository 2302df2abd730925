// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "factor/factor_command.h"

#include <algorithm>

namespace factor::detail {

std::size_t write_factor(char* out, std::int64_t d) noexcept {
  *out = ',';
  return 1 + write_decimal(out + 1, static_cast<std::uint64_t>(d));  // d >= 2
}

char* room_after(std::string& space, std::string_view first, std::size_t more) {
  space.resize(first.size() + more);
  std::copy(first.begin(), first.end(), space.begin());
  return space.data() + first.size();
}

}  // namespace factor::detail
