// runBatch tuned for Linux and glibc, built with NUBARA_LINUX_BATCH (the
// default on Linux; otherwise runBatch is the portable batch of batch.cpp).
// It keeps runBatch's contract and adds, for the many small jobs of a season:
// - the threads' stacks in one mapping made before any thread starts, kept
//   for the process's next batch, as are the results and their room;
// - threads started by threads, each away from its maker's processor;
// - a table of file descriptors of its own for each thread but the calling
//   one (unshare(CLONE_FILES)), so that opening and closing files takes no
//   lock the others wait on;
// - the C library's arenas shared by four threads, each made with room;
// - jobs taken and marked done without a lock (a ring of entries), a thread
//   sleeping only when each of the up to 128 results it may hold waits.
// What each piece buys is measured in docs/performance.md.

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "batch.h"

namespace nubara::report {
namespace {

// Results of one thread that may wait for delivery: enough that the
// others go on for a few milliseconds while the thread of the next result
// in order is held up (the system gave its processor to another program,
// say), few enough to keep memory flat. A thread makes them only as it
// needs them, and takes the first free one, so that in the usual run it
// uses the same few.
constexpr size_t kResultsPerThread = 128;

// The stacks of a batch's threads, in one mapping made before any of them
// starts, each above a page that is never mapped. The C library maps each
// thread's stack and its guard page apart, two changes of the process's
// map of its memory while the threads started first already wait on its
// lock as they touch new memory; and as a thread ends, it hands the unused
// part of its stack back, which makes every processor the batch runs on
// flush its address translations. For the same reason the mapping is not
// handed back when the batch ends, but kept for the process's next batch
// (the end of the process takes it back without that flush, where a
// virtual machine wakes its processors one by one to flush; see
// docs/performance.md). A batch that runs while another holds the kept
// mapping makes one of its own.
class ThreadStacks {
  // The mapping kept from the last batch, when no batch uses it.
  struct Kept {
    std::mutex mutex;
    char* base = nullptr;
    size_t count = 0;
    size_t size = 0;  // of each stack
  };
  static Kept kept_;

 public:
  explicit ThreadStacks(size_t count) {
    size_t size = size_t{8} << 20;
    pthread_attr_t defaults;
    if (::pthread_getattr_default_np(&defaults) == 0) {
      ::pthread_attr_getstacksize(&defaults, &size);
      ::pthread_attr_destroy(&defaults);
    }
    page_ = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    size_ = (size + page_ - 1) / page_ * page_;
    {
      const std::lock_guard<std::mutex> lock(kept_.mutex);
      if (kept_.base && kept_.count >= count && kept_.size == size_) {
        base_ = std::exchange(kept_.base, nullptr);
        count_ = kept_.count;
        return;
      }
    }
    void* base = ::mmap(nullptr, count * (page_ + size_), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (base == MAP_FAILED) return;  // the threads get the library's own stacks
    base_ = static_cast<char*>(base);
    count_ = count;
    for (size_t i = 0; i < count; ++i) ::mprotect(base_ + i * (page_ + size_), page_, PROT_NONE);
  }
  // The threads that used the stacks have ended.
  ~ThreadStacks() {
    if (!base_) return;
    const std::lock_guard<std::mutex> lock(kept_.mutex);
    // One mapping is kept, the largest: a batch of more threads replaces a smaller one.
    if (kept_.base && kept_.count >= count_) {
      ::munmap(base_, count_ * (page_ + size_));
      return;
    }
    if (kept_.base) ::munmap(kept_.base, kept_.count * (page_ + kept_.size));
    kept_.base = base_;
    kept_.count = count_;
    kept_.size = size_;
  }
  ThreadStacks(const ThreadStacks&) = delete;
  ThreadStacks& operator=(const ThreadStacks&) = delete;

  // Gives thread i its stack in `attributes`.
  void use(size_t i, pthread_attr_t& attributes) const {
    if (base_ && i < count_)
      ::pthread_attr_setstack(&attributes, base_ + i * (page_ + size_) + page_, size_);
  }

 private:
  char* base_ = nullptr;
  size_t count_ = 0;
  size_t page_ = 0;
  size_t size_ = 0;
};

ThreadStacks::Kept ThreadStacks::kept_;

// The threads share one loop: each takes the next job, runs it into a
// result of its own, and whichever finds the next result in order done
// delivers it (one thread at a time). Jobs are taken and marked done
// without a lock; a thread sleeps only when every result it may hold waits
// for delivery, since on this kind of machine a wake-up costs about as much
// as a game.
class ParallelBatch {
 public:
  ParallelBatch(size_t count, size_t threads, const BatchStep& work, const BatchStep& deliver)
      : count_(count),
        work_(work),
        deliver_(deliver),
        // A job takes its entry only once the job that held it is
        // delivered. Each thread holds at most its results and the one job
        // it has taken, so the ring never holds up a thread.
        ring_(std::min(count, threads * (kResultsPerThread + 1))),
        own_(KeptResults::take(threads)) {}

  // The threads have ended: the results are kept for the next batch.
  ~ParallelBatch() { KeptResults::give(std::move(own_)); }
  ParallelBatch(const ParallelBatch&) = delete;
  ParallelBatch& operator=(const ParallelBatch&) = delete;

  // Runs the batch on the calling thread and up to `threads` - 1 more.
  void run(size_t threads) {
    const ThreadStacks stacks(threads);
    stacks_ = &stacks;
    threads_.resize(threads);
    started_.assign(threads, false);
    allowed_ = ::sched_getaffinity(0, sizeof allowedSet_, &allowedSet_) == 0;
    startChildren(0);
    runLoop(own_[0]);
    // A thread's children are made before it ends, so joining in order
    // finds each thread made (or not) by the time it is reached.
    for (size_t t = 1; t < threads; ++t)
      if (started_[t]) ::pthread_join(threads_[t].id, nullptr);
    tryDeliver();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  // Threads make threads: thread t starts 2t + 1 and 2t + 2. One thread
  // making them all would take a millisecond or more, and far longer when
  // the system lets a new thread run before the one that made it.
  // When the system gives no more threads, the ones there do the work.
  void startChildren(size_t t) {
    for (size_t child = 2 * t + 1; child <= 2 * t + 2 && child < threads_.size(); ++child) {
      threads_[child].batch = this;
      threads_[child].index = child;
      // Not tried again without the processors: a thread the system could
      // not move there may still be leaving its stack.
      cpu_set_t elsewhere;
      started_[child] = start(child, awayFrom(elsewhere) ? &elsewhere : nullptr);
    }
  }

  // Starts thread `child`, on one of `processors` when given.
  bool start(size_t child, const cpu_set_t* processors) {
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) return false;
    stacks_->use(child, attributes);
    if (processors) ::pthread_attr_setaffinity_np(&attributes, sizeof *processors, processors);
    const bool started =
        ::pthread_create(&threads_[child].id, &attributes, &threadMain, &threads_[child]) == 0;
    ::pthread_attr_destroy(&attributes);
    return started;
  }

  // The processors the batch may run on but the calling thread's, when
  // there are others: where a new thread starts. The system often gives a
  // new thread the processor of the thread that makes it, where the two
  // then take turns until it moves one of them: each new thread held its
  // maker up, and a batch on two threads often ran on one processor
  // throughout, slower than on one thread.
  bool awayFrom(cpu_set_t& set) const {
    const int here = ::sched_getcpu();
    if (!allowed_ || here < 0 || here >= CPU_SETSIZE) return false;
    set = allowedSet_;
    CPU_CLR(here, &set);
    return CPU_COUNT(&set) > 0;
  }

  struct Thread {
    ParallelBatch* batch = nullptr;
    size_t index = 0;
    pthread_t id{};
  };

  static void* threadMain(void* argument) noexcept {
    const Thread& thread = *static_cast<Thread*>(argument);
    ParallelBatch& batch = *thread.batch;
    // Free to run anywhere the batch may, once it runs elsewhere than its maker.
    if (batch.allowed_) ::sched_setaffinity(0, sizeof batch.allowedSet_, &batch.allowedSet_);
    batch.startChildren(thread.index);
    privateDescriptors();
    batch.runLoop(batch.own_[thread.index]);
    return nullptr;
  }

  // A table of descriptors of the calling thread's own: opening and closing
  // a file then takes no lock that the other threads wait on. The
  // descriptors open now (standard output and error) are in it too, and
  // nothing a thread opens is used by another. Not under ThreadSanitizer,
  // which takes a descriptor to be one file for every thread: the same
  // number open in two tables would look like a race to it.
  static void privateDescriptors() {
#ifndef __SANITIZE_THREAD__
    ::unshare(CLONE_FILES);
#endif
  }

  // Job i's place: the result its thread ran it into, once done. A line of
  // its own: the jobs beside it are run on other processors.
  struct alignas(64) Entry {
    BatchResult* result = nullptr;
    std::exception_ptr failure;
    std::atomic<bool> done{false};
  };

  // The results of one thread, made by it a few at a time as it needs them
  // (most threads use only the first few, and making all of them on the
  // first job held each thread's first game up on new memory), each given
  // room for an output on its first use. They outlive
  // the thread, whose last results may go out after it ends. Result k
  // (below `used`) is free again once job held[k] is delivered.
  static constexpr size_t kResultsPerBlock = 8;
  static_assert(kResultsPerThread % kResultsPerBlock == 0);
  struct alignas(64) Results {
    std::array<std::unique_ptr<BatchResult[]>, kResultsPerThread / kResultsPerBlock> blocks;
    std::array<size_t, kResultsPerThread> held{};
    size_t used = 0;
    size_t outputRoom = 0;  // the largest output a job of this thread made

    BatchResult& operator[](size_t k) { return blocks[k / kResultsPerBlock][k % kResultsPerBlock]; }
  };

  // The results of the last batch, when no batch uses them, with the room
  // their outputs took. Freeing them as a batch ends held the calling
  // thread up after the last output went out: a hundred outputs or more of
  // a few kilobytes, made on the other threads, each given back to its
  // maker's arena. Kept, they cost
  // nothing until the process ends, which takes the memory back whole, and
  // the process's next batch takes them up again; so the holder is made
  // once and never destroyed. A batch that runs while another holds them
  // makes its own, and of the two sets the larger is kept.
  class KeptResults {
   public:
    // Results for `threads` threads, none of them in use.
    static std::vector<Results> take(size_t threads) {
      std::vector<Results> own;
      {
        const std::lock_guard<std::mutex> lock(kept().mutex);
        own.swap(kept().results);
      }
      if (own.size() < threads) own.resize(threads);
      for (Results& results : own) {
        results.used = 0;
        results.outputRoom = 0;
      }
      return own;
    }
    static void give(std::vector<Results> own) {
      const std::lock_guard<std::mutex> lock(kept().mutex);
      // The smaller set is freed here: only a batch that ran beside another
      // has one to free.
      if (own.size() > kept().results.size()) own.swap(kept().results);
    }

   private:
    struct Slot {
      std::mutex mutex;
      std::vector<Results> results;
    };
    static Slot& kept() {
      static Slot* const slot = new Slot;
      return *slot;
    }
  };

  void runLoop(Results& own) {
    for (;;) {
      // Relaxed: a job's entry and result are handed over by done and
      // delivered_, not by the taking.
      const size_t i = next_.fetch_add(1, std::memory_order_relaxed);
      if (i >= count_ || stopping_.load(std::memory_order_relaxed)) return;
      BatchResult* result = freeResult(own, i);
      if (!result) return;
      runJob(i, *result, own.outputRoom);
      tryDeliver();
    }
  }

  // A result of `own` for job i: the first free one (so that a thread
  // whose results go out at once keeps using the same memory), one not
  // used yet, or, when all of them wait for delivery, the first to be
  // delivered, after a sleep. Null when the batch stops.
  BatchResult* freeResult(Results& own, size_t i) {
    for (;;) {
      // Acquire: the delivery of a result or an entry is over before it is
      // used again.
      const size_t delivered = delivered_.load(std::memory_order_acquire);
      if (i < delivered + ring_.size()) {
        for (size_t k = 0; k < own.used; ++k) {
          if (own.held[k] < delivered) {
            own.held[k] = i;
            return &own[k];
          }
        }
        if (own.used < kResultsPerThread) return newResult(own, i);
      }
      // The oldest job held here, or job i's entry, must go out first.
      size_t needed = i + 1 - std::min(i + 1, ring_.size());
      if (own.used == kResultsPerThread)
        needed = std::max(needed, *std::min_element(own.held.begin(), own.held.end()) + 1);
      tryDeliver();
      waitForDelivered(needed);
      if (stopping_.load(std::memory_order_relaxed)) return nullptr;
    }
  }

  // The next result of `own` not used yet, for job i. It is made with room
  // for the largest output of the thread so far: a result is first used
  // when the others wait, on a thread that allocates then while the others
  // of its arena do, and an output that grows allocates twice.
  static BatchResult* newResult(Results& own, size_t i) {
    std::unique_ptr<BatchResult[]>& block = own.blocks[own.used / kResultsPerBlock];
    if (!block) block = std::make_unique<BatchResult[]>(kResultsPerBlock);
    BatchResult& result = own[own.used];
    result.output.reserve(own.outputRoom);
    own.held[own.used++] = i;
    return &result;
  }

  // Until `needed` jobs are delivered or the batch stops.
  void waitForDelivered(size_t needed) {
    std::unique_lock<std::mutex> lock(sleepMutex_);
    while (delivered_.load() < needed && !stopping_.load()) {
      // Said before the last look at delivered_, so that a delivery made
      // since is either seen here or sees this.
      if (needed < wakeAt_.load()) wakeAt_.store(needed);
      if (delivered_.load() >= needed || stopping_.load()) break;
      deliveredMoved_.wait(lock);
    }
  }

  // The entry is this thread's alone until it is marked done. The result
  // was last read by the thread that delivered it: only what is not clean
  // yet is written, so that its lines stay shared until work() writes them.
  // `outputRoom` grows to the output's size, taken before the result goes.
  void runJob(size_t i, BatchResult& result, size_t& outputRoom) {
    Entry& entry = ring_[i % ring_.size()];
    if (!result.status.ok()) result.status = Status::Ok();
    if (!result.output.empty()) result.output.clear();
    if (!result.spill.empty()) result.spill.clear();
    if (!result.diagnostics.empty()) result.diagnostics.clear();
    if (entry.failure) entry.failure = nullptr;
    try {
      work_(i, result);
    } catch (...) {
      entry.failure = std::current_exception();
    }
    outputRoom = std::max(outputRoom, result.output.size());
    entry.result = &result;
    // Release: the deliverer that sees it done sees the result and the failure.
    entry.done.store(true, std::memory_order_release);
  }

  // Delivers the results that are done, in order, unless another thread is
  // at it. delivering_ is taken and let go by exchanges, acquire and
  // release both: a thread that marks a result done and finds delivering_
  // taken wrote true over the deliverer's true, so the deliverer's letting
  // go reads that write and sees the result done in its check after it.
  // The delivered results and what deliver() keeps go from one deliverer to
  // the next likewise.
  void tryDeliver() {
    for (;;) {
      if (delivering_.exchange(true, std::memory_order_acq_rel)) return;
      // Only a deliverer writes delivered_ and stopping_.
      size_t d = delivered_.load(std::memory_order_relaxed);
      while (d < count_ && !stopping_.load(std::memory_order_relaxed) && isDone(d)) {
        Entry& entry = ring_[d % ring_.size()];
        if (entry.failure) {
          failure_ = entry.failure;
          stopping_.store(true, std::memory_order_relaxed);
          wakeSleepers(true);
        } else {
          deliver_(d, *entry.result);
        }
        // Relaxed: the job that takes the entry next waits for delivered_.
        entry.done.store(false, std::memory_order_relaxed);
        // Sequentially consistent, as the sleepers' wakeAt_: either a
        // sleeper sees this delivery or wakeSleepers() sees the sleeper.
        delivered_.store(++d);
        wakeSleepers(false);
      }
      delivering_.exchange(false, std::memory_order_acq_rel);
      if (d >= count_ || stopping_.load(std::memory_order_relaxed) || !isDone(d)) return;
    }
  }

  bool isDone(size_t i) const {
    return ring_[i % ring_.size()].done.load(std::memory_order_acquire);
  }

  // Wakes the sleepers once the deliveries reach the first of them (all of
  // them when the batch stops); they go back to sleep if theirs is not yet
  // out.
  void wakeSleepers(bool all) {
    if (!all && delivered_.load() < wakeAt_.load()) return;
    std::lock_guard<std::mutex> lock(sleepMutex_);
    wakeAt_.store(kNobody);
    deliveredMoved_.notify_all();
  }

  static constexpr size_t kNobody = static_cast<size_t>(-1);

  const size_t count_;
  const BatchStep& work_;
  const BatchStep& deliver_;
  std::vector<Entry> ring_;
  // Written once, read by every job: beside what is only read.
  std::atomic<bool> stopping_{false};  // a job threw: nothing more is run or delivered
  // Each on a line of its own: every job takes a number and tries to
  // deliver, and each delivery moves delivered_, which every job reads.
  alignas(64) std::atomic<size_t> next_{0};  // the next job to take
  alignas(64) std::atomic<bool> delivering_{false};
  alignas(64) std::atomic<size_t> delivered_{0};  // the jobs delivered, in order
  std::atomic<size_t> wakeAt_{kNobody};           // the fewest deliveries a sleeper waits for
  alignas(64) std::exception_ptr failure_;        // written by the one thread delivering
  std::mutex sleepMutex_;
  std::condition_variable deliveredMoved_;
  std::vector<Results> own_;     // per thread, the calling one first
  std::vector<Thread> threads_;  // [0] stands for the calling thread
  std::vector<char> started_;    // thread t was made; written by its maker
  const ThreadStacks* stacks_ = nullptr;
  cpu_set_t allowedSet_{};  // the processors the batch may run on, if allowed_
  bool allowed_ = false;
};

}  // namespace

void runBatch(size_t count, int jobs, const BatchStep& work, const BatchStep& deliver) {
  const size_t threads =
      std::min({count, kMaxBatchThreads, static_cast<size_t>(std::max(jobs, 1))});
  // One thread runs every job in order on the calling thread, as the portable batch does.
  if (threads <= 1) return runPortableBatch(count, jobs, work, deliver);
  // The threads' memory is set up with few changes of the process's map of
  // its memory: each change takes the map's lock, and every other thread
  // touching new memory waits for it. So four threads share one of the C
  // library's arenas (each new arena is a reservation, trims and first
  // touches of its own; fewer arenas were faster than one per thread, and
  // one for all slower), and a new arena is made with 8 MiB ready
  // (untouched, so it costs no memory), which the threads of a batch hardly
  // outgrow: an arena that grows does so page by page, each a change.
  mallopt(M_ARENA_MAX, static_cast<int>((threads + 3) / 4));
  mallopt(M_TOP_PAD, 8 << 20);
  ParallelBatch(count, threads, work, deliver).run(threads);
}

}  // namespace nubara::report
