// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "cli/batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/answer.h"

namespace cli {

namespace {

// An answer line, its "\n" included, takes at most 126 bytes: "1" and 62
// times ",2".  Answering stops while less room than this is left.
constexpr std::size_t kAnswerRoom = 256;
// Room for the answers of most blocks (small numbers' answers take under
// twice their lines' bytes); a block whose answers take more, as powers
// of two (six times) or empty lines (36 bytes each) do, is answered and
// written in parts.
constexpr std::size_t kAnswerBytes = 4 * kLineBlockBytes;
// A block that is not filled to the brim holds about this much work, so
// that slow lines spread over the threads and the last block ends soon
// after the others, while a quick line's block is still large next to
// what handing it over costs.
constexpr std::int64_t kBlockNanoseconds = 2'000'000;
// The smallest block handed over, and the first ones, before the time per
// byte is known.
constexpr std::size_t kSmallestBlock = 1024;
// The writing thread only hands finished answers to write(): a small stack
// is ample.
constexpr std::size_t kWriterStackBytes = std::size_t{64} << 10U;
// Address space left free for the threads' own small needs, so that a limit
// stops the start of another thread or block well before it could make an
// answer fail.
constexpr std::size_t kSpareAddressSpace = std::size_t{1} << 20U;
// A thread's cost in address space beyond its stack: its share of the
// heap, which the allocator grows in steps (doc/performance.md), and of
// what converting messages asks for.
constexpr std::size_t kThreadExtra = std::size_t{256} << 10U;

// A block of lines and their answers, answered on any thread.
struct Slot {
  Slot() : block(kLineBlockBytes) { answers.reserve(kAnswerBytes); }

  LineBlock block;
  std::size_t next = 0;  // where answering goes on
  std::string answers;   // the answer lines so far, each with its "\n"
  bool any_message = false;
  // `answers` may be written: they are complete, though perhaps only a
  // part of the block's.
  bool answers_ready = false;
  std::exception_ptr error;
};

constexpr std::size_t kSlotBytes = kLineBlockBytes + kAnswerBytes + 256;

// Answers lines of the slot from where it stands until the block is done
// or the answers are full; gives the bytes of lines answered.
std::size_t answer_part(Slot& slot, Answerer& answerer) {
  slot.answers.clear();
  const std::size_t from = slot.next;
  std::string_view line;
  while (slot.answers.capacity() - slot.answers.size() >= kAnswerRoom &&
         next_line(slot.block, slot.next, kKeptLineBytes, line)) {
    const bool is_message = answerer.answer(line, slot.answers);
    slot.any_message = slot.any_message || is_message;
  }
  return slot.next - from;
}

bool finished(const Slot& slot) { return slot.next >= slot.block.size; }

// Answers a Cyrillic text and a number once, so that the memory that an
// answerer's thread asks for on its first message is had before it takes
// any lines; throws std::bad_alloc when memory is short.
void warm_up(Answerer& answerer) {
  std::string scratch;
  answerer.answer("\xD0\xB4", scratch);  // "д", answered by a message
  answerer.answer("12", scratch);
}

bool affordable(std::size_t bytes) {
  const std::size_t left = address_space_left();
  return left >= kSpareAddressSpace && left - kSpareAddressSpace >= bytes;
}

// The calling thread reads blocks and hands them to worker threads, which
// answer them in any order; a writing thread writes each block's answers
// as soon as they and those of every block before are ready, so that no
// answer waits for input.  Threads and blocks are added while there is
// more work than hands, up to the threads asked for and as memory allows.
// Every thread waits on a condition, none polls.  The destructor stops and
// joins the threads, whatever happened meanwhile.
class Pipeline {
 public:
  Pipeline(BlockReader& reader, Output& out, unsigned threads, const ThreadStarter& start)
      : reader_(reader), out_(out), max_threads_(threads), start_(start) {}
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;
  Pipeline(Pipeline&&) = delete;
  Pipeline& operator=(Pipeline&&) = delete;
  ~Pipeline() { stop(); }

  // Starts the writing thread and the first worker; false when either
  // could not be started.
  bool start_first() {
    try {
      // Room for every slot and thread at once: adding one never moves
      // the others or fails halfway.
      slots_.reserve(slot_limit(max_threads_));
      threads_.reserve(max_threads_);
    } catch (const std::bad_alloc&) {
      return false;
    }
    if (!affordable(kWriterStackBytes + kWorkStackBytes + kThreadExtra)) {
      return false;
    }
    try {
      writer_.emplace(start_([this] { write(); }, kWriterStackBytes));
    } catch (const std::system_error&) {
      return false;
    } catch (const std::bad_alloc&) {
      return false;
    }
    if (!add_thread()) {
      return false;
    }
    Slot* second = add_slot();
    if (second == nullptr) {
      return false;
    }
    spare_.push_back(second);  // no other thread looks at it yet
    return true;
  }

  // Answers `first`, which holds the next lines, and all the rest.
  bool run(std::unique_ptr<Slot> first) {
    slots_.push_back(std::move(first));
    submit(slots_.back().get());
    for (;;) {
      Slot* slot = free_slot();
      if (slot == nullptr) {
        break;  // writing failed
      }
      if (!reader_.fill(slot->block, block_target())) {
        break;
      }
      submit(slot);
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      input_ended_ = true;
    }
    answers_ready_.notify_one();
    writer_.reset();  // joins it once all is written
    if (error_) {
      std::rethrow_exception(error_);
    }
    return any_message_;
  }

 private:
  // Blocks in hand at most: two per thread, one being answered and one
  // waiting, and two more, one being read and one being written.
  static std::size_t slot_limit(std::size_t threads) { return 2 * threads + 2; }

  // A slot to read into: a spare one, a new one, or the next one written;
  // nullptr once writing has failed.
  Slot* free_slot() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (writing_stopped_) {
        return nullptr;
      }
      if (!spare_.empty()) {
        Slot* slot = spare_.back();
        spare_.pop_back();
        return slot;
      }
    }
    if (slots_.size() < slot_limit(threads_.size())) {
      if (Slot* slot = add_slot(); slot != nullptr) {
        return slot;
      }
    }
    std::unique_lock<std::mutex> lock(mutex_);
    slot_free_.wait(lock, [this] { return writing_stopped_ || !spare_.empty(); });
    if (writing_stopped_) {
      return nullptr;
    }
    Slot* slot = spare_.back();
    spare_.pop_back();
    return slot;
  }

  // Memory for one more block, unless memory is short; once it was, no
  // more are asked for.
  Slot* add_slot() {
    if (memory_short_ || !affordable(kSlotBytes)) {
      memory_short_ = true;
      return nullptr;
    }
    try {
      slots_.push_back(std::make_unique<Slot>());
    } catch (const std::bad_alloc&) {
      memory_short_ = true;
      return nullptr;
    }
    return slots_.back().get();
  }

  // One more thread, unless there are enough or the platform gives no more.
  bool add_thread() {
    if (threads_.size() >= max_threads_) {
      return false;
    }
    bool started = false;
    if (affordable(kWorkStackBytes + kThreadExtra)) {
      try {
        threads_.push_back(start_([this] { work(); }, kWorkStackBytes));
        // A thread that cannot get its first memory ends at once.
        std::unique_lock<std::mutex> lock(mutex_);
        thread_ready_.wait(lock, [this] { return ready_ + failed_ == threads_.size(); });
        started = failed_ == 0;
      } catch (const std::system_error&) {
      } catch (const std::bad_alloc&) {
      }
    }
    if (!started) {
      max_threads_ = static_cast<unsigned>(threads_.size());  // no more to be had
    }
    return started;
  }

  // Bytes that take about kBlockNanoseconds to answer, by the time per byte
  // that the threads last measured.
  [[nodiscard]] std::size_t block_target() const {
    const std::uint64_t ns_per_kib = ns_per_kib_.load(std::memory_order_relaxed);
    if (ns_per_kib == 0) {
      return kSmallestBlock;
    }
    const std::uint64_t bytes = std::uint64_t{kBlockNanoseconds} * 1024 / ns_per_kib;
    return static_cast<std::size_t>(
        std::clamp<std::uint64_t>(bytes, kSmallestBlock, kLineBlockBytes));
  }

  // Queues a block that was read, in input order; a thread is added when
  // none is idle to take it.
  void submit(Slot* slot) {
    bool idle_thread = false;
    slot->next = 0;
    slot->any_message = false;
    slot->answers_ready = false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(slot);
      in_order_.push_back(slot);
      idle_thread = idle_ > 0;
    }
    if (idle_thread) {
      work_ready_.notify_one();
    } else {
      add_thread();
      work_ready_.notify_one();
    }
  }

  // The writing thread: the oldest block's answers as soon as they are
  // ready.  A block whose answers did not fit goes on at the head of the
  // queue; a written one is spare.  Ends when all is written, or at the
  // first failed write or failed answer.
  void write() {
    for (;;) {
      Slot* slot = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        answers_ready_.wait(lock, [this] {
          return closing_ || (in_order_.empty() ? input_ended_ : in_order_.front()->answers_ready);
        });
        if (closing_ || in_order_.empty()) {
          return;
        }
        slot = in_order_.front();
      }
      if (!slot->error) {
        out_.write_through(slot->answers);
      }
      const bool failed = slot->error || out_.error() != 0;
      const bool more = !failed && !finished(*slot);
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (failed) {
          error_ = slot->error;
          writing_stopped_ = true;
        } else if (more) {
          slot->answers_ready = false;
          queue_.push_front(slot);
        } else {
          in_order_.pop_front();
          any_message_ = any_message_ || slot->any_message;
          spare_.push_back(slot);
        }
      }
      if (more) {
        work_ready_.notify_one();
      } else {
        slot_free_.notify_one();
      }
      if (failed) {
        return;
      }
    }
  }

  // Threads stop after the block they are answering; queued ones are left.
  void stop() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
    }
    work_ready_.notify_all();
    answers_ready_.notify_all();
    writer_.reset();
    threads_.clear();  // each joins
  }

  void work() {
    Answerer answerer;
    bool ready = true;
    try {
      warm_up(answerer);
    } catch (const std::exception&) {
      ready = false;
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      ++(ready ? ready_ : failed_);
    }
    thread_ready_.notify_all();
    if (!ready) {
      return;
    }
    for (;;) {
      Slot* slot = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ++idle_;
        work_ready_.wait(lock, [this] { return closing_ || !queue_.empty(); });
        --idle_;
        if (closing_) {
          return;  // all written, or given up after an error
        }
        slot = queue_.front();
        queue_.pop_front();
      }
      try {
        const auto begin = std::chrono::steady_clock::now();
        const std::size_t bytes = answer_part(*slot, answerer);
        const auto took = std::chrono::steady_clock::now() - begin;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(took).count();
        if (bytes > 0 && ns > 0) {
          ns_per_kib_.store(
              std::max<std::uint64_t>(1, static_cast<std::uint64_t>(ns) * 1024 / bytes),
              std::memory_order_relaxed);
        }
      } catch (...) {
        slot->error = std::current_exception();
      }
      bool oldest = false;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        slot->answers_ready = true;
        oldest = slot == in_order_.front();
      }
      // The writing thread waits for the oldest block only.
      if (oldest) {
        answers_ready_.notify_one();
      }
    }
  }

  BlockReader& reader_;
  Output& out_;  // the writing thread's while it runs
  unsigned max_threads_;
  const ThreadStarter& start_;
  bool memory_short_ = false;

  // The reading thread's alone.
  std::vector<std::unique_ptr<Slot>> slots_;

  std::mutex mutex_;
  std::condition_variable work_ready_;     // a block is queued, or closing
  std::condition_variable answers_ready_;  // the oldest block's, or the end
  std::condition_variable slot_free_;      // a spare block, or writing stopped
  std::condition_variable thread_ready_;
  std::deque<Slot*> queue_;     // to be answered, the next first
  std::deque<Slot*> in_order_;  // read and not yet written, in input order
  std::vector<Slot*> spare_;    // written, to be read into again
  std::size_t ready_ = 0;       // threads that got their first memory
  std::size_t failed_ = 0;      // and those that did not, and ended
  unsigned idle_ = 0;
  bool input_ended_ = false;
  bool writing_stopped_ = false;
  bool closing_ = false;
  bool any_message_ = false;
  std::exception_ptr error_;
  std::atomic<std::uint64_t> ns_per_kib_{0};

  // Last, so that the threads are joined before anything they use goes.
  std::optional<WorkThread> writer_;
  std::vector<WorkThread> threads_;
};

// Answers the slot's block on the calling thread and writes its answers,
// in parts when they do not fit at once.
void answer_here(Slot& slot, Answerer& answerer, Output& out) {
  slot.next = 0;
  do {
    answer_part(slot, answerer);
    out.write_through(slot.answers);
  } while (out.error() == 0 && !finished(slot));
}

}  // namespace

WorkThread start_thread(std::function<void()> work, std::size_t stack_bytes) {
  return WorkThread(std::move(work), stack_bytes);
}

bool answer_lines(BlockReader& reader, Output& out, unsigned threads, const ThreadStarter& start) {
  auto slot = std::make_unique<Slot>();
  if (!reader.fill(slot->block, kSmallestBlock)) {
    return false;
  }
  // Block after block on this thread while the input comes no faster than
  // it answers; the first time more is waiting, on the threads.
  std::optional<Answerer> answerer;  // this thread's, made when first needed
  bool may_share = threads > 1;
  do {
    if (may_share && reader.more_waiting()) {
      Pipeline pipeline(reader, out, threads, start);
      if (pipeline.start_first()) {
        answerer.reset();
        const bool earlier_message = slot->any_message;
        return pipeline.run(std::move(slot)) || earlier_message;
      }
      may_share = false;  // no threads to be had, nor later
    }
    if (!answerer) {
      answerer.emplace();
      warm_up(*answerer);  // before anything is written
    }
    answer_here(*slot, *answerer, out);
  } while (out.error() == 0 && reader.fill(slot->block, kLineBlockBytes));
  return slot->any_message;
}

}  // namespace cli
