#include "batch.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace nubara::report {
namespace {

// Results of the portable batch that may wait for delivery, per thread:
// enough that the others go on while the next result in order is held up.
constexpr size_t kWindowPerThread = 16;

void clean(BatchResult& result) {
  result.status = Status::Ok();
  result.output.clear();
  result.spill.clear();
  result.diagnostics.clear();
}

void runInOrder(size_t count, const BatchStep& work, const BatchStep& deliver) {
  BatchResult result;
  for (size_t i = 0; i < count; ++i) {
    clean(result);
    work(i, result);
    deliver(i, result);
  }
}

size_t threadsFor(size_t count, int jobs) {
  return std::min({count, kMaxBatchThreads, static_cast<size_t>(std::max(jobs, 1))});
}

// The threads share one loop under one lock: each takes the next job whose
// place in the window is free, runs it unlocked into that place, and
// whichever finds the next job in order done delivers it, and every one
// done after it (one thread at a time, unlocked while deliver() runs).
class PortableBatch {
 public:
  PortableBatch(size_t count, size_t threads, const BatchStep& work, const BatchStep& deliver)
      : count_(count),
        work_(work),
        deliver_(deliver),
        window_(std::min(count, threads * kWindowPerThread)) {}

  void run(size_t threads) {
    std::vector<std::thread> others;
    others.reserve(threads - 1);
    for (size_t t = 1; t < threads; ++t) others.emplace_back([this] { loop(); });
    loop();
    for (std::thread& thread : others) thread.join();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  struct Place {
    BatchResult result;
    std::exception_ptr failure;
    bool done = false;
  };

  void loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      // Job next_ takes the place of job next_ - window, once that is delivered.
      changed_.wait(lock, [this] {
        return stopping_ || next_ >= count_ || next_ < delivered_ + window_.size();
      });
      if (stopping_ || next_ >= count_) return;
      const size_t i = next_++;
      Place& place = window_[i % window_.size()];
      lock.unlock();
      clean(place.result);
      place.failure = nullptr;
      try {
        work_(i, place.result);
      } catch (...) {
        place.failure = std::current_exception();
      }
      lock.lock();
      place.done = true;
      if (!delivering_) deliverDone(lock);
    }
  }

  // Delivers the jobs done, in order, until the next one is not done.
  void deliverDone(std::unique_lock<std::mutex>& lock) {
    delivering_ = true;
    while (!stopping_ && delivered_ < count_) {
      Place& place = window_[delivered_ % window_.size()];
      if (!place.done) break;
      if (place.failure) {
        failure_ = place.failure;
        stopping_ = true;
        break;
      }
      lock.unlock();
      deliver_(delivered_, place.result);
      lock.lock();
      place.done = false;
      ++delivered_;
      changed_.notify_all();
    }
    delivering_ = false;
    changed_.notify_all();
  }

  const size_t count_;
  const BatchStep& work_;
  const BatchStep& deliver_;
  std::vector<Place> window_;
  std::mutex mutex_;
  std::condition_variable changed_;  // a delivery, or the batch stopped
  size_t next_ = 0;                  // the next job to take
  size_t delivered_ = 0;             // the jobs delivered, in order
  bool delivering_ = false;          // a thread is delivering
  bool stopping_ = false;            // a job threw: nothing more is run or delivered
  std::exception_ptr failure_;
};

}  // namespace

int availableProcessors() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
#endif
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? static_cast<int>(hardware) : 1;
}

void runPortableBatch(size_t count, int jobs, const BatchStep& work, const BatchStep& deliver) {
  const size_t threads = threadsFor(count, jobs);
  if (threads <= 1) {
    runInOrder(count, work, deliver);
    return;
  }
  PortableBatch(count, threads, work, deliver).run(threads);
}

#if !NUBARA_LINUX_BATCH
void runBatch(size_t count, int jobs, const BatchStep& work, const BatchStep& deliver) {
  runPortableBatch(count, jobs, work, deliver);
}
#endif

}  // namespace nubara::report
