// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/show_command.h"

namespace app {

// Only Windows passes a show command in the start-up information.
std::optional<int> startupShowCommand() { return std::nullopt; }

}  // namespace app
