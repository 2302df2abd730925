// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The answers to the lines of standard input, on several threads when the
// input is large.
#pragma once

#include <cstddef>
#include <functional>

#include "cli/line_blocks.h"
#include "cli/output.h"
#include "cli/work_thread.h"

namespace cli {

// Starts a thread that runs `work` on a stack of `stack_bytes`; throws
// std::system_error when the platform cannot start one.
using ThreadStarter =
    std::function<WorkThread(std::function<void()> work, std::size_t stack_bytes)>;

// The platform's threads.
WorkThread start_thread(std::function<void()> work, std::size_t stack_bytes);

// The longest line that tells its answer: a UTF-8 character takes at most
// 4 bytes, and a text of more than 19 characters is too long.
constexpr std::size_t kKeptLineBytes = 128;

// Answers every line of `reader` and writes the answer lines to `out`, in
// input order, exactly as one thread answering line after line would, and
// each as soon as it is answered, whatever the input does meanwhile.
// Whenever more input is waiting than one thread has in hand, the lines
// are answered on up to `threads` threads, as many as `start` could start
// and memory allows; with none, on the calling thread.  Stops reading once
// a write has failed.  Gives whether any answer was a message.  Throws
// std::bad_alloc, before anything is written, when there is not even the
// memory for one thread.
bool answer_lines(BlockReader& reader, Output& out, unsigned threads,
                  const ThreadStarter& start = start_thread);

// The block capacity that `reader` must be made with.
constexpr std::size_t kLineBlockBytes = std::size_t{32} << 10U;

}  // namespace cli
