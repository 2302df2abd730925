#include "batch.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "answer.h"

namespace cli {

namespace {

// Lines per chunk: enough that handing a chunk to a thread costs little
// next to answering it even for the quickest lines, few enough that a few
// thousand slow lines still spread over all the threads.
constexpr std::size_t kChunkLines = 256;

struct Chunk {
  std::vector<std::string> lines;  // the first `count` are this chunk's
  std::size_t count = 0;
  std::string answers;  // the answer lines, each with its "\n"
  bool any_message = false;
  bool done = false;
  std::exception_ptr error;
};

// Fills the chunk with up to kChunkLines lines; false when there were none.
bool read_chunk(LineReader& reader, Chunk& chunk) {
  chunk.lines.resize(kChunkLines);
  chunk.count = 0;
  while (chunk.count < kChunkLines && reader.next(chunk.lines[chunk.count])) {
    ++chunk.count;
  }
  return chunk.count > 0;
}

void answer_chunk(Chunk& chunk) {
  chunk.answers.clear();
  chunk.any_message = false;
  Answerer answerer;
  for (std::size_t i = 0; i < chunk.count; ++i) {
    const bool is_message = answerer.answer(chunk.lines[i], chunk.answers);
    chunk.any_message = chunk.any_message || is_message;
  }
}

// Writes a chunk's answers; false once writing has failed.
bool write_chunk(const Chunk& chunk, Output& out) {
  if (out.error() == 0) {
    out.write_lines(chunk.answers);
  }
  return out.error() == 0;
}

// Worker threads that answer the chunks handed to them, in any order; the
// caller writes the finished ones in input order.  The destructor stops
// and joins the threads, whatever happened meanwhile.
class Workers {
 public:
  // Starts up to `count` threads: as many as the platform gives, which
  // under a small address-space or process limit may be none at all.
  Workers(unsigned count, const ThreadStarter& start) {
    threads_.reserve(count);
    try {
      for (unsigned i = 0; i < count; ++i) {
        threads_.push_back(start([this] { work(); }));
      }
    } catch (const std::system_error&) {
      // No more threads to be had; the ones started do the work.
    } catch (...) {
      stop();
      throw;
    }
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  Workers(Workers&&) = delete;
  Workers& operator=(Workers&&) = delete;
  ~Workers() { stop(); }

  [[nodiscard]] unsigned count() const { return static_cast<unsigned>(threads_.size()); }

  void submit(Chunk* chunk) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(chunk);
    }
    work_ready_.notify_one();
  }

  void wait_until_done(const Chunk& chunk) {
    std::unique_lock<std::mutex> lock(mutex_);
    chunk_done_.wait(lock, [&] { return chunk.done; });
  }

 private:
  // Threads stop after the chunk they are answering; queued ones are left.
  void stop() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& t : threads_) {
      t.join();
    }
    threads_.clear();
  }

  void work() {
    for (;;) {
      Chunk* chunk = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_ready_.wait(lock, [this] { return closing_ || !queue_.empty(); });
        if (closing_) {
          return;  // all written, or given up after an error
        }
        chunk = queue_.front();
        queue_.pop_front();
      }
      try {
        answer_chunk(*chunk);
      } catch (...) {
        chunk->error = std::current_exception();
      }
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        chunk->done = true;
      }
      chunk_done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable chunk_done_;
  std::deque<Chunk*> queue_;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

// One thread: chunk after chunk, answered where they are read, starting
// with `chunk`, which holds the first lines.
bool answer_on_this_thread(LineReader& reader, Output& out, Chunk& chunk) {
  bool any_message = false;
  do {
    answer_chunk(chunk);
    any_message = any_message || chunk.any_message;
  } while (write_chunk(chunk, out) && read_chunk(reader, chunk));
  return any_message;
}

bool answer_in_parallel(LineReader& reader, Output& out, unsigned threads,
                        const ThreadStarter& start, std::unique_ptr<Chunk> first) {
  // Declared before the workers, so that no chunk goes before every thread
  // that might be answering it has been joined.
  std::deque<std::unique_ptr<Chunk>> in_flight;  // in input order
  std::vector<std::unique_ptr<Chunk>> spare;
  Workers workers(threads, start);
  if (workers.count() == 0) {
    return answer_on_this_thread(reader, out, *first);
  }
  // At most this many chunks are read ahead, so that memory stays bounded
  // however long the input is; finished chunks are reused.
  const std::size_t max_in_flight = 2 * static_cast<std::size_t>(workers.count()) + 2;
  bool any_message = false;
  bool writing = true;

  // Waits for the oldest chunk, writes it and keeps it for reuse.
  const auto retire_oldest = [&] {
    std::unique_ptr<Chunk> chunk = std::move(in_flight.front());
    in_flight.pop_front();
    workers.wait_until_done(*chunk);
    if (chunk->error) {
      std::rethrow_exception(chunk->error);
    }
    any_message = any_message || chunk->any_message;
    writing = writing && write_chunk(*chunk, out);
    chunk->done = false;
    spare.push_back(std::move(chunk));
  };

  workers.submit(first.get());
  in_flight.push_back(std::move(first));
  while (writing) {
    std::unique_ptr<Chunk> chunk;
    if (spare.empty()) {
      chunk = std::make_unique<Chunk>();
    } else {
      chunk = std::move(spare.back());
      spare.pop_back();
    }
    if (!read_chunk(reader, *chunk)) {
      break;
    }
    workers.submit(chunk.get());
    in_flight.push_back(std::move(chunk));
    while (in_flight.size() >= max_in_flight && writing) {
      retire_oldest();
    }
  }
  // The rest, in order.  After a failed write nothing more can arrive: the
  // workers' destructor leaves the queued chunks and joins the threads
  // after the chunk each is answering.
  while (writing && !in_flight.empty()) {
    retire_oldest();
  }
  return any_message;
}

}  // namespace

std::thread start_thread(std::function<void()> work) { return std::thread(std::move(work)); }

bool answer_lines(LineReader& reader, Output& out, unsigned threads, const ThreadStarter& start) {
  auto first = std::make_unique<Chunk>();
  if (!read_chunk(reader, *first)) {
    return false;
  }
  if (threads > 1 && first->count == kChunkLines) {
    return answer_in_parallel(reader, out, threads, start, std::move(first));
  }
  return answer_on_this_thread(reader, out, *first);
}

}  // namespace cli
