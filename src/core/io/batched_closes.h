#pragma once

// The closing of the files a reader of many files reads, a group at a time.
// Internal to the core's readers (FileBytes) and their tests.

#include <cstddef>

namespace nubara {

// The most descriptors a thread keeps queued; fewer when the soft limit of
// open files is low (a sixteenth of it, so that even threads that share one
// table leave most of it free).
inline constexpr size_t kMaxQueuedCloses = 32;

// Each thread has one queue of descriptors of files it read, closed
// together, a run of consecutive numbers with one close_range(). A queue is
// closed when it is full, before its thread writes a file
// (writeFileAtomically), when the reading runs out of descriptors, on
// closeQueuedFiles(), and when its thread ends. Only descriptors that the
// reading queued are closed, whatever else opens descriptors in between.

// Sets the calling thread's bound from the soft limit of open files now.
void boundQueuedCloses();

// Queues `fd`, a file the reading opened, on the calling thread's queue.
void queueClose(int fd);

// Closes what the calling thread has queued; false when it held nothing.
bool closeQueuedFiles();

}  // namespace nubara
