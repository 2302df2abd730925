// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "tests/cli/run_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_cli {

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Single quotes protect every byte but the quote itself.
std::string shell_quote(const std::string& arg) {
  std::string quoted = "'";
  for (const char c : arg) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

ProcessResult run_cli(const std::vector<std::string>& args, const std::string& input) {
  char dir_template[] = "/tmp/factorizer-cli-test-XXXXXX";
  const char* dir = mkdtemp(dir_template);
  if (dir == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  const std::string base(dir);
  {
    std::ofstream in(base + "/in", std::ios::binary);
    in << input;
  }
  std::string command = shell_quote(FACTORIZER_CLI);
  for (const std::string& arg : args) {
    command += ' ' + shell_quote(arg);
  }
  command += " <" + base + "/in >" + base + "/out 2>" + base + "/err";
  const int raw = std::system(command.c_str());  // NOLINT(cert-env33-c): the test runs the tool

  ProcessResult result;
  result.out = read_file(base + "/out");
  result.err = read_file(base + "/err");
  result.status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
  static_cast<void>(std::remove((base + "/in").c_str()));
  static_cast<void>(std::remove((base + "/out").c_str()));
  static_cast<void>(std::remove((base + "/err").c_str()));
  rmdir(dir);
  return result;
}

}  // namespace testing_cli
