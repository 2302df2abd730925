// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "cli/in_place_text.h"

namespace cli {

char* InPlaceText::on_heap(std::size_t size) {
  heap_.resize(size);
  return heap_.data();
}

}  // namespace cli
