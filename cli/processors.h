// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT
// The processors that the batch tool may use, one source file per
// platform.
#pragma once

namespace cli {

// The number of processors that this process may run on (its affinity
// mask, which taskset narrows), at least 1.
unsigned usable_processors();

}  // namespace cli
