#pragma once

// The closing of the files a batch reads, a group at a time.

#include <cstddef>

namespace nubara {

// The most descriptors a thread keeps queued; fewer when the soft limit of
// open files is low (a sixteenth of it, so that even threads that share one
// table leave most of it free).
inline constexpr size_t kMaxQueuedCloses = 32;

// While one lives, the files that readFile() reads are not closed one by
// one: each thread queues the descriptors of the files it read and closes
// the queue together, a run of consecutive numbers with one close_range().
// A queue is closed when it is full, before its thread writes a file
// (writeFileAtomically), when the reading runs out of descriptors, on
// closeQueuedFiles(), and when its thread ends. Only descriptors that the
// reading opened are closed, whatever else opens descriptors in between.
// Made by the thread that runs a batch, around it: its end closes that
// thread's queue; the batch's other threads must end before it does (or
// close theirs).
// The windows and a single game close each file at once.
class BatchedCloses {
 public:
  BatchedCloses();
  ~BatchedCloses();
  BatchedCloses(const BatchedCloses&) = delete;
  BatchedCloses& operator=(const BatchedCloses&) = delete;
};

// Closes `fd`, a file the reading opened: at once, or by way of the calling
// thread's queue while a BatchedCloses lives.
void closeReadFile(int fd);

// Closes what the calling thread has queued; false when it held nothing.
bool closeQueuedFiles();

}  // namespace nubara
