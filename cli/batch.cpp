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
// How often the reading thread, waiting for answers while no input is
// waiting, looks at the input again.
constexpr std::chrono::microseconds kInputCheck{200};
// Address space left free for the threads' own small needs, so that a limit
// stops the start of another thread or block well before it could make an
// answer fail.
constexpr std::size_t kSpareAddressSpace = std::size_t{1} << 20U;
// A thread's cost in address space beyond its stack: its share of the
// heap, which the allocator grows by more than a hundred kilobytes at a
// time, and of what converting messages asks for.
constexpr std::size_t kThreadExtra = std::size_t{256} << 10U;

// A block of lines and their answers, answered on any thread.
struct Slot {
  Slot() : block(kLineBlockBytes) { answers.reserve(kAnswerBytes); }

  LineBlock block;
  std::size_t next = 0;  // where answering goes on
  std::string answers;   // the answer lines so far, each with its "\n"
  bool any_message = false;
  bool done = false;  // the answers are ready, maybe not all the block's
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

// One thread: block after block, answered where it is read, starting with
// `slot`, which holds the first lines.
bool answer_on_this_thread(BlockReader& reader, Output& out, Slot& slot) {
  Answerer answerer;
  warm_up(answerer);  // before anything is written
  do {
    slot.next = 0;
    do {
      answer_part(slot, answerer);
      out.write_through(slot.answers);
    } while (out.error() == 0 && !finished(slot));
  } while (out.error() == 0 && reader.fill(slot.block, kLineBlockBytes));
  return slot.any_message;
}

// The reading thread hands blocks to worker threads, which answer them in
// any order; it writes the finished ones in input order.  Threads and
// blocks are added while there is more work than hands, up to the threads
// asked for and as memory allows.  The destructor stops and joins the
// threads, whatever happened meanwhile.
class Pipeline {
 public:
  Pipeline(BlockReader& reader, Output& out, unsigned threads, const ThreadStarter& start)
      : reader_(reader), out_(out), max_threads_(threads), start_(start) {}
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;
  Pipeline(Pipeline&&) = delete;
  Pipeline& operator=(Pipeline&&) = delete;
  ~Pipeline() { stop(); }

  // Starts the first thread; false when none could be started.
  bool start_first() {
    try {
      // Room for every slot and thread at once: adding one never moves
      // the others or fails halfway.
      slots_.reserve(2 * std::size_t{max_threads_} + 2);
      threads_.reserve(max_threads_);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return add_thread() && add_slot();
  }

  // Answers `first`, which holds the first lines, and all the rest.
  bool run(std::unique_ptr<Slot> first) {
    slots_.push_back(std::move(first));
    submit(slots_.back().get());
    in_flight_.push_back(slots_.back().get());
    for (;;) {
      // Nothing more can be read at once: what was read is answered before
      // the tool waits for more.
      write_while_no_input();
      Slot* slot = free_slot();
      if (slot == nullptr) {
        break;  // writing failed
      }
      if (!reader_.fill(slot->block, block_target())) {
        spare_.push_back(slot);
        break;
      }
      submit(slot);
      in_flight_.push_back(slot);
    }
    retire_all();
    return any_message_;
  }

 private:
  // A slot to read into: a spare one, a new one, or the oldest one once
  // written; nullptr once writing has failed.
  Slot* free_slot() {
    if (spare_.empty() && slots_.size() < 2 * threads_.size() + 2) {
      add_slot();
    }
    while (spare_.empty() && out_.error() == 0) {
      retire_oldest();
    }
    if (out_.error() != 0) {
      return nullptr;
    }
    Slot* slot = spare_.back();
    spare_.pop_back();
    return slot;
  }

  // Memory for one more block, unless memory is short; once it was, no
  // more are asked for.
  bool add_slot() {
    if (memory_short_ || !affordable(kSlotBytes)) {
      memory_short_ = true;
      return false;
    }
    try {
      slots_.push_back(std::make_unique<Slot>());
    } catch (const std::bad_alloc&) {
      memory_short_ = true;
      return false;
    }
    spare_.push_back(slots_.back().get());
    return true;
  }

  // One more thread, unless there are enough or the platform gives no more.
  bool add_thread() {
    if (threads_.size() >= max_threads_) {
      return false;
    }
    bool started = false;
    if (affordable(kWorkStackBytes + kThreadExtra)) {
      try {
        threads_.push_back(start_([this] { work(); }));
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

  void submit(Slot* slot) {
    bool idle_thread = false;
    slot->next = 0;
    slot->any_message = false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      slot->done = false;
      queue_.push_back(slot);
      idle_thread = idle_ > 0;
    }
    if (idle_thread) {
      work_ready_.notify_one();
    } else {
      add_thread();
    }
  }

  // Waits for the oldest block, writes its answers and keeps it for reuse.
  void retire_oldest() {
    while (!step_oldest(nullptr)) {
    }
  }

  // Waits for the oldest block's answers, at most until `deadline` when
  // that is given, and writes them; true when the block is done with.  A
  // block whose answers did not fit goes on at the head of the queue.
  bool step_oldest(const std::chrono::steady_clock::time_point* deadline) {
    Slot* slot = in_flight_.front();
    {
      std::unique_lock<std::mutex> lock(mutex_);
      const auto done = [&] { return slot->done; };
      awaited_ = slot;
      const bool ready = deadline == nullptr ? (slot_done_.wait(lock, done), true)
                                             : slot_done_.wait_until(lock, *deadline, done);
      awaited_ = nullptr;
      if (!ready) {
        return false;
      }
    }
    if (slot->error) {
      std::rethrow_exception(slot->error);
    }
    out_.write_through(slot->answers);
    if (!finished(*slot) && out_.error() == 0) {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        slot->done = false;
        queue_.push_front(slot);
      }
      work_ready_.notify_one();
      return false;
    }
    in_flight_.pop_front();
    any_message_ = any_message_ || slot->any_message;
    spare_.push_back(slot);
    return true;
  }

  // While no input is waiting, the answers go out as they are ready, and
  // the input is looked at again every kInputCheck, so that neither waits
  // long for the other.
  void write_while_no_input() {
    while (!in_flight_.empty() && out_.error() == 0 && !reader_.more_waiting()) {
      const auto deadline = std::chrono::steady_clock::now() + kInputCheck;
      while (!in_flight_.empty() && out_.error() == 0 && step_oldest(&deadline)) {
      }
    }
  }

  void retire_all() {
    while (!in_flight_.empty() && out_.error() == 0) {
      retire_oldest();
    }
  }

  // Threads stop after the block they are answering; queued ones are left.
  void stop() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
    }
    work_ready_.notify_all();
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
      bool awaited = false;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        slot->done = true;
        awaited = slot == awaited_;
      }
      // The reading thread is woken only for the block it waits for.
      if (awaited) {
        slot_done_.notify_one();
      }
    }
  }

  BlockReader& reader_;
  Output& out_;
  unsigned max_threads_;
  const ThreadStarter& start_;
  bool any_message_ = false;
  bool memory_short_ = false;

  // Read and written by the reading thread only.
  std::vector<std::unique_ptr<Slot>> slots_;
  std::deque<Slot*> in_flight_;  // in input order
  std::vector<Slot*> spare_;

  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable slot_done_;
  Slot* awaited_ = nullptr;  // the block the reading thread waits for
  std::condition_variable thread_ready_;
  std::size_t ready_ = 0;   // threads that got their first memory
  std::size_t failed_ = 0;  // and those that did not, and ended
  std::deque<Slot*> queue_;
  unsigned idle_ = 0;
  bool closing_ = false;
  std::atomic<std::uint64_t> ns_per_kib_{0};

  // Last, so that the threads are joined before anything they use goes.
  std::vector<WorkThread> threads_;
};

}  // namespace

WorkThread start_thread(std::function<void()> work) {
  return WorkThread(std::move(work), kWorkStackBytes);
}

bool answer_lines(BlockReader& reader, Output& out, unsigned threads, const ThreadStarter& start) {
  auto first = std::make_unique<Slot>();
  if (!reader.fill(first->block, kSmallestBlock)) {
    return false;
  }
  if (threads > 1 && reader.more_waiting()) {
    Pipeline pipeline(reader, out, threads, start);
    if (pipeline.start_first()) {
      return pipeline.run(std::move(first));
    }
  }
  return answer_on_this_thread(reader, out, *first);
}

}  // namespace cli
