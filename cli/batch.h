// The answers to the lines of standard input, on several threads when the
// input is large.
#pragma once

#include <functional>
#include <thread>

#include "line_reader.h"
#include "output.h"

namespace cli {

// Starts a thread that runs `work`; throws std::system_error when the
// platform cannot start one.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

// The platform's own threads.
std::thread start_thread(std::function<void()> work);

// Answers every line of `reader` and writes the answer lines to `out`, in
// input order, exactly as one thread answering line after line would.  An
// input of more than one chunk of lines is answered on `threads` threads
// when that is more than one, or on as many of them as `start` could
// start; with none, and for a small input, on the calling thread.
// Stops reading once a write has failed.  Gives whether any answer was a
// message.
bool answer_lines(LineReader& reader, Output& out, unsigned threads,
                  const ThreadStarter& start = start_thread);

// The number of processors that this process may run on (its affinity
// mask, which taskset narrows), at least 1.
unsigned usable_processors();

}  // namespace cli
