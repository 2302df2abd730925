// The answers to the lines of standard input, on several threads when the
// input is large.
#pragma once

#include "line_reader.h"
#include "output.h"

namespace cli {

// Answers every line of `reader` and writes the answer lines to `out`, in
// input order, exactly as one thread answering line after line would.  An
// input of more than one chunk of lines is answered on `threads` threads
// when that is more than one; a small input stays on the calling thread.
// Stops reading once a write has failed.  Gives whether any answer was a
// message.
bool answer_lines(LineReader& reader, Output& out, unsigned threads);

// The number of processors that this process may run on (its affinity
// mask, which taskset narrows), at least 1.
unsigned usable_processors();

}  // namespace cli
