#pragma once

// The batch tuned for Linux and glibc, which runBatch is when nubara-report
// is built with NUBARA_LINUX_BATCH (the default on Linux). It keeps
// runBatch's contract and adds, for the many small jobs of a season:
// - the threads' stacks in one mapping made before any thread starts, kept
//   for the process's next batch, as are the results and their room;
// - threads started by threads, each away from its maker's processor;
// - a table of file descriptors of its own for each thread but the calling
//   one (unshare(CLONE_FILES)), so that opening and closing files takes no
//   lock the others wait on;
// - the C library's arenas shared by four threads, each made with room;
// - jobs taken and marked done without a lock (a ring of entries), a thread
//   sleeping only when each of the up to 128 results it may hold waits.

#include <cstddef>

#include "batch.h"

namespace nubara::report {

// Runs the batch of runBatch's contract on the calling thread and
// `threads` - 1 more (at least 2 in all).
void runLinuxBatch(size_t count, size_t threads, const BatchStep& work, const BatchStep& deliver);

}  // namespace nubara::report
