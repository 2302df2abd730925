// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT
// The text of --help, without its last line break: cli/help.txt, built into
// the tool (help_text.cpp.in).
#pragma once

#include <string_view>

namespace cli {

std::string_view help_text();

}  // namespace cli
