// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The command line's arguments, one source file per platform.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The arguments after the program's name, as UTF-8.  On Windows they are
// read from the wide command line, since `argv` holds them in the ANSI
// code page, where a character it lacks is already lost.
std::vector<std::string> utf8_arguments(int argc, char** argv);

}  // namespace cli
