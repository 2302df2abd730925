// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Runs the batch tool as a separate process with given arguments and input.
#pragma once

#include <string>
#include <vector>

namespace testing_cli {

struct ProcessResult {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or -1 when the process did not exit normally
};

ProcessResult run_cli(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace testing_cli
