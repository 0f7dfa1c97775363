#include "io/batched_closes.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>

namespace nubara {
namespace {

// Cleared once the system says it has no close_range (a kernel before 5.9).
std::atomic<bool> haveCloseRange{true};

// Closes the descriptors first..last, every one of them queued and so open
// and the reading's own: no other file can have a number among them, even
// in a table that other threads share. ThreadSanitizer follows descriptors
// through close() only, so under it each is closed on its own.
void closeRun(int first, int last) {
#if defined(SYS_close_range) && !defined(__SANITIZE_THREAD__)
  if (last > first && haveCloseRange.load(std::memory_order_relaxed)) {
    // With no flags it fails before it closes anything, or not at all.
    if (::syscall(SYS_close_range, static_cast<unsigned>(first), static_cast<unsigned>(last), 0) ==
        0)
      return;
    if (errno == ENOSYS) haveCloseRange.store(false, std::memory_order_relaxed);
  }
#endif
  for (int fd = first; fd <= last; ++fd) ::close(fd);
}

// One thread's descriptors waiting to be closed.
class CloseQueue {
 public:
  CloseQueue() = default;
  CloseQueue(const CloseQueue&) = delete;
  CloseQueue& operator=(const CloseQueue&) = delete;
  // A thread's end closes what it left.
  ~CloseQueue() { closeAll(); }

  void setBound(size_t bound) { bound_ = std::clamp<size_t>(bound, 1, fds_.size()); }

  void push(int fd) {
    // Closed at the bound, so there is always room for one more.
    if (count_ > 0 && fd < fds_[count_ - 1]) ascending_ = false;
    fds_[count_++] = fd;
    if (count_ >= bound_) closeAll();
  }

  // Closes every queued descriptor, runs of consecutive numbers together
  // (files read one after the other take consecutive numbers unless
  // something else opened one in between); false when none was queued.
  bool closeAll() {
    if (count_ == 0) return false;
    // Numbers come in ascending order unless a lower one was freed meanwhile.
    if (!ascending_) std::sort(fds_.begin(), fds_.begin() + static_cast<std::ptrdiff_t>(count_));
    size_t i = 0;
    while (i < count_) {
      const int first = fds_[i];
      int last = first;
      // A number queued twice (only if something else closed one of ours)
      // is closed once; a gap ends the run.
      for (++i; i < count_ && fds_[i] <= last + 1; ++i) last = fds_[i];
      closeRun(first, last);
    }
    count_ = 0;
    ascending_ = true;
    return true;
  }

 private:
  std::array<int, kMaxQueuedCloses> fds_{};
  size_t count_ = 0;
  size_t bound_ = 1;  // until boundQueuedCloses(): each file closed at once
  bool ascending_ = true;
};

thread_local CloseQueue queue;

// The queue's bound under the soft limit of open files now.
size_t boundForLimit() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1;
  if (limit.rlim_cur == RLIM_INFINITY) return kMaxQueuedCloses;
  return static_cast<size_t>(std::clamp<rlim_t>(limit.rlim_cur / 16, 1, kMaxQueuedCloses));
}

}  // namespace

void boundQueuedCloses() { queue.setBound(boundForLimit()); }

void queueClose(int fd) { queue.push(fd); }

bool closeQueuedFiles() { return queue.closeAll(); }

}  // namespace nubara
