#include "batch.h"

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace nubara::report {
namespace {

// More threads than this only cost memory: the work is bound by the
// processors and the file system long before.
constexpr size_t kMaxThreads = 256;
// Results that may wait for delivery, per thread: enough that a slow job
// does not stall the others for long, few enough to keep memory flat.
constexpr size_t kSlotsPerThread = 32;

void runInOrder(size_t count, const std::function<void(size_t, BatchResult&)>& work,
                const std::function<void(size_t, BatchResult&)>& deliver) {
  BatchResult result;
  for (size_t i = 0; i < count; ++i) {
    result.status = Status::Ok();
    result.output.clear();
    result.diagnostics.clear();
    work(i, result);
    deliver(i, result);
  }
}

// The threads share one loop: each takes the next job, and whichever
// finds the next result in order done delivers it (one thread at a time).
// Jobs are taken and marked done without a lock; a thread sleeps only when
// the results waiting for delivery fill every slot, since on this kind of
// machine a wake-up costs about as much as a game.
class ParallelBatch {
 public:
  ParallelBatch(size_t count, size_t threads, const std::function<void(size_t, BatchResult&)>& work,
                const std::function<void(size_t, BatchResult&)>& deliver)
      : count_(count), work_(work), deliver_(deliver), slots_(threads * kSlotsPerThread) {}

  // Runs the batch on the calling thread and up to `threads` - 1 more.
  void run(size_t threads) {
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) {
      try {
        helpers.emplace_back([this] { runLoop(); });
      } catch (const std::system_error&) {
        break;  // the system gives no more threads; the ones there do the work
      }
    }
    runLoop();
    for (std::thread& helper : helpers) helper.join();
    tryDeliver();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  struct Slot {
    BatchResult result;
    std::exception_ptr failure;
    std::atomic<bool> done{false};
  };

  void runLoop() {
    for (;;) {
      const size_t i = next_.fetch_add(1);
      if (i >= count_ || stopping_.load()) return;
      waitForSlot(i);
      if (stopping_.load()) return;
      runJob(i);
      tryDeliver();
    }
  }

  // Job i's slot last held job i - slots: it must have been delivered.
  void waitForSlot(size_t i) {
    if (i < delivered_.load() + slots_.size()) return;
    tryDeliver();
    std::unique_lock<std::mutex> lock(sleepMutex_);
    ++sleeping_;
    slotFreed_.wait(lock,
                    [&] { return stopping_.load() || i < delivered_.load() + slots_.size(); });
    --sleeping_;
  }

  // The slot is this thread's alone until it is marked done.
  void runJob(size_t i) {
    Slot& slot = slots_[i % slots_.size()];
    slot.result.status = Status::Ok();
    slot.result.output.clear();
    slot.result.diagnostics.clear();
    slot.failure = nullptr;
    try {
      work_(i, slot.result);
    } catch (...) {
      slot.failure = std::current_exception();
    }
    slot.done.store(true);
  }

  // Delivers the results that are done, in order, unless another thread is
  // at it. A result marked done while the other thread let go is seen by the
  // check after letting go (every operation here is sequentially consistent).
  void tryDeliver() {
    for (;;) {
      if (delivering_.exchange(true)) return;
      size_t d = delivered_.load();
      while (d < count_ && !stopping_.load() && slots_[d % slots_.size()].done.load()) {
        Slot& slot = slots_[d % slots_.size()];
        if (slot.failure) {
          failure_ = slot.failure;
          stopping_.store(true);
        } else {
          deliver_(d, slot.result);
        }
        slot.done.store(false);
        delivered_.store(++d);
        wakeSleepers();
      }
      delivering_.store(false);
      if (d >= count_ || stopping_.load() || !slots_[d % slots_.size()].done.load()) return;
    }
  }

  // A thread going to sleep counts itself before it looks at delivered_ a
  // last time, so a zero seen here after delivered_ moved means it will see
  // the move and not sleep.
  void wakeSleepers() {
    if (sleeping_.load() == 0) return;
    std::lock_guard<std::mutex> lock(sleepMutex_);
    slotFreed_.notify_all();
  }

  const size_t count_;
  const std::function<void(size_t, BatchResult&)>& work_;
  const std::function<void(size_t, BatchResult&)>& deliver_;
  std::vector<Slot> slots_;
  std::atomic<size_t> next_{0};       // the next job to take
  std::atomic<size_t> delivered_{0};  // the jobs delivered, in order
  std::atomic<bool> delivering_{false};
  std::atomic<bool> stopping_{false};  // a job threw: nothing more is run or delivered
  std::exception_ptr failure_;         // written by the one thread delivering
  std::mutex sleepMutex_;
  std::condition_variable slotFreed_;
  std::atomic<size_t> sleeping_{0};  // threads waiting on slotFreed_
};

}  // namespace

int availableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? static_cast<int>(hardware) : 1;
}

const std::string* targetAmongInputs(const std::vector<std::string>& inputs,
                                     const std::vector<std::string>& targets) {
  std::set<std::pair<dev_t, ino_t>> files;
  struct stat info {};
  for (const std::string& input : inputs)
    if (::stat(input.c_str(), &info) == 0) files.insert({info.st_dev, info.st_ino});
  for (const std::string& target : targets)
    if (::stat(target.c_str(), &info) == 0 && files.count({info.st_dev, info.st_ino}) > 0)
      return &target;
  return nullptr;
}

bool parseJobs(const std::string& text, int& jobs) {
  if (text.empty() || text.size() > 9) return false;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1) return false;
  jobs = value;
  return true;
}

void runBatch(size_t count, int jobs, const std::function<void(size_t, BatchResult&)>& work,
              const std::function<void(size_t, BatchResult&)>& deliver) {
  const size_t threads = std::min({count, kMaxThreads, static_cast<size_t>(std::max(jobs, 1))});
  if (threads <= 1) {
    runInOrder(count, work, deliver);
    return;
  }
  ParallelBatch(count, threads, work, deliver).run(threads);
}

}  // namespace nubara::report
