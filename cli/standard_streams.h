// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The tool's standard input and output as the platform gives them, one
// source file per platform.
#pragma once

#include <cstddef>

namespace cli {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// Before anything is read or written: on Windows the standard streams are
// made binary, so that a line ends in "\n" alone and input comes as it is.
void prepare_standard_streams();

// Reads at most `size` bytes from `fd`: the number read, 0 at the end of
// the input, or -1 with errno set.  Text typed into a Windows console
// comes as UTF-8.
std::ptrdiff_t read_input(int fd, char* data, std::size_t size);

// Whether a read from `fd` would not wait: input has arrived that was not
// read yet, the writer has closed its end, or `fd` is a file.
bool input_waiting(int fd);

// Writes at most `size` bytes to `fd`: the number written, or -1 with errno
// set (EPIPE when the reader has gone).  On a Windows console the bytes,
// which must be whole UTF-8 characters, are shown as the characters they
// encode; everywhere else they go out as they are.
std::ptrdiff_t write_output(int fd, const char* data, std::size_t size);

}  // namespace cli
