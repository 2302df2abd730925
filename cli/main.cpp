// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// factorizer-cli: the factor command over texts given as arguments or as
// lines of standard input, one answer line per text.
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/answer.h"
#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/help_text.h"
#include "cli/line_blocks.h"
#include "cli/output.h"
#include "cli/processors.h"
#include "cli/standard_streams.h"
#include "cli/work_thread.h"

namespace {

constexpr const char* kProgram = "factorizer-cli";

// kReaderGone: the status with which a shell reports a process that SIGPIPE
// ended (128 + 13), given when the signal was ignored and the broken pipe
// came back as a failed write instead.
enum ExitStatus : int { kAllFactored = 0, kSomeMessage = 1, kTrouble = 2, kReaderGone = 141 };

// The help and the version, each written as the answers are, without
// its last line break.
std::string help_text() { return std::string(cli::help_text()); }

// As the GNU tools give it: the name and version, the copyright, the licence.
std::string version_text() {
  return std::string(kProgram) + " " + FACTORIZER_VERSION +
         "\n"
         "Copyright (C) " FACTORIZER_COPYRIGHT
         ".\n"
         "License: MIT <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.";
}

// Failures are told on standard error; when even that write fails, nothing
// is left to tell it to, and the exit status still says it.
[[gnu::format(printf, 1, 2)]] void complain(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  static_cast<void>(std::vfprintf(stderr, format, arguments));
  va_end(arguments);
}

void usage_error(const char* what, const char* argument) {
  complain("%s: %s '%s'\nTry '%s --help' for more information.\n", kProgram, what, argument,
           kProgram);
}

// "--" followed by a lower-case word looks like an option; "--5" is a text.
bool looks_like_option(std::string_view argument) {
  return argument.size() > 2 && argument.substr(0, 2) == "--" && argument[2] >= 'a' &&
         argument[2] <= 'z';
}

// A reader that went away ends the tool quietly, as it ends the system's
// own tools; any other failed write is reported.
int write_failed(int error) {
  if (error == EPIPE) {
    return kReaderGone;
  }
  complain("%s: write error: %s\n", kProgram, std::strerror(error));
  return kTrouble;
}

// --help or --version: the text must arrive, by the answers' own way out.
int print_text(const std::string& text) {
  cli::Output out(cli::kStandardOutput);
  out.write_line(text);
  return out.flush() ? kAllFactored : write_failed(out.error());
}

int finish(cli::Output& out, bool any_message, int read_error) {
  if (!out.flush()) {
    return write_failed(out.error());
  }
  if (read_error != 0) {
    complain("%s: read error: %s\n", kProgram, std::strerror(read_error));
    return kTrouble;
  }
  return any_message ? kSomeMessage : kAllFactored;
}

int run(const std::vector<std::string>& arguments) {
  std::vector<std::string_view> texts;
  bool options_done = false;
  for (const std::string& argument : arguments) {
    if (!options_done && argument == "--") {
      options_done = true;
    } else if (!options_done && argument == "--help") {
      return print_text(help_text());
    } else if (!options_done && argument == "--version") {
      return print_text(version_text());
    } else if (!options_done && looks_like_option(argument)) {
      usage_error("unrecognized option", argument.c_str());
      return kTrouble;
    } else {
      texts.push_back(argument);
    }
  }

  cli::Output out(cli::kStandardOutput);
  bool any_message = false;
  auto answer = [&](std::string_view text) {
    const cli::Answer a = cli::answer_for(text);
    any_message = any_message || a.is_message;
    out.write_line(a.line);
  };

  // Texts given as arguments; with none (a lone "--" included), the lines
  // of standard input, as other tools read it.
  if (!texts.empty()) {
    for (std::size_t i = 0; i < texts.size() && out.error() == 0; ++i) {
      answer(texts[i]);
    }
    return finish(out, any_message, 0);
  }

  // Lines of standard input: a large input on every processor we may use.
  cli::BlockReader reader(cli::kStandardInput, cli::kKeptLineBytes, cli::kLineBlockBytes);
  any_message = cli::answer_lines(reader, out, cli::usable_processors());
  return finish(out, any_message, reader.failed() ? reader.error() : 0);
}

// What run_and_report says of a std::bad_alloc, for where not even the
// exception could be had.
constexpr std::string_view kNoMemory = "factorizer-cli: not enough memory\n";

// A message on standard error by one plain write, for when memory is so
// short that the stack may not even grow to what fprintf takes.
void write_plainly(std::string_view message) {
  const std::ptrdiff_t wrote =
      cli::write_output(cli::kStandardError, message.data(), message.size());
  static_cast<void>(wrote);  // nothing more can be said
}

// The whole run, with its failures reported: nothing is written before
// the memory that answering needs was had.
int run_and_report(int argc, char** argv) {
  try {
    cli::prepare_standard_streams();
    return run(cli::utf8_arguments(argc, argv));
  } catch (const std::bad_alloc&) {
    complain("%s: not enough memory\n", kProgram);
  } catch (const std::exception& e) {
    complain("%s: %s\n", kProgram, e.what());
  }
  return kTrouble;
}

// The C++ runtime ends the program through std::terminate, with no
// exception in hand, when it cannot even allocate the exception that tells
// of a failed allocation: the address space was used up before its
// reserve for that could be had (ulimit -v).  That is told as what it is,
// with the tool's status for it; an end by terminate while an exception is
// in hand is a fault and aborts as usual.
[[noreturn]] void on_terminate() {
  if (!std::current_exception()) {
    write_plainly(kNoMemory);
    std::_Exit(kTrouble);
  }
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(on_terminate);
  // SIGPIPE keeps the disposition we were started with: by default a
  // reader that goes away ends the tool at once, on whichever thread.
  // Windows has no such signal; there the failed write tells (EPIPE).
  //
  // Under a small stack limit (ulimit -s) the answering runs on a stack of
  // the tool's own with the room it needs: the divisor search's deepest
  // path would not fit, and a thread may not be had (ulimit -u).
  if (!cli::main_stack_allows(cli::kWorkStackBytes)) {
    int status = kTrouble;
    if (cli::run_on_own_stack([&] { status = run_and_report(argc, argv); }, cli::kWorkStackBytes)) {
      return status;
    }
    write_plainly(kNoMemory);
    return kTrouble;
  }
  return run_and_report(argc, argv);
}
