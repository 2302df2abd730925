// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// File descriptors for the tests of the batch tool's reading and writing:
// temporary files, pipes and an output that fails, all binary, one source
// file per platform.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testing_cli {

// A new empty file, open for reading and writing; removed by
// remove_temp_file.  Gives -1 when none could be made.
int make_temp_file(std::string& path);
void remove_temp_file(int fd, const std::string& path);

// A pipe: fds[0] reads what fds[1] writes.  False when none could be made.
bool make_pipe(int fds[2]);

// An output whose every write fails (a full disk, or a pipe without reader).
int failing_output();

// Writes all of `bytes`; false on any failure.
bool write_all(int fd, std::string_view bytes);
// Reads at most `size` bytes, waiting for some: the count, 0 at the end of
// input, -1 on a failure.
long read_some(int fd, char* data, std::size_t size);
// The bytes written to a pipe that no one has read yet, from either end.
std::size_t unread_bytes(int fd);
// Everything in the file from its start.
std::string read_from_start(int fd);
void rewind(int fd);
void close_descriptor(int fd);

}  // namespace testing_cli
