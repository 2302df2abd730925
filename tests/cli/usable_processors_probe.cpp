// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Prints the number of processors that the batch tool would use.
#include <cstdio>

#include "cli/processors.h"

int main() {
  std::printf("%u\n", cli::usable_processors());
  return 0;
}
