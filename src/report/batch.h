#pragma once

// The games of a batch on several threads, their results handed on in the
// order of the files.

#include <cstddef>
#include <functional>
#include <string>

#include "common/diagnostics.h"
#include "common/status.h"
#include "spill_file.h"

namespace nubara::report {

// The processors this process may run on, at least 1.
int availableProcessors();

// The most threads a batch runs on: more only cost memory, the work being
// bound by the processors and the file system long before.
inline constexpr size_t kMaxBatchThreads = 256;

// What one job of a batch made: its output bytes and what the reading
// skipped or left out, or why it failed. A result's buffer is reused from
// one job to the next.
struct BatchResult {
  Status status = Status::Ok();
  std::string output;
  // The output, when it was too long to be kept in `output` (which is then
  // empty): see SpillFile.
  SpillFile spill;
  Diagnostics diagnostics;
};

// What a batch runs for job i: work(i, result), then deliver(i, result).
using BatchStep = std::function<void(size_t, BatchResult&)>;

// Runs work(i, result) for every i in 0..count-1 and deliver(i, result) in
// the order 0, 1, 2..., one at a time, each as soon as job i and all before
// it are done. `result` comes to work() with an ok status, an empty output
// and spill and no diagnostics. With `jobs` 1 (or one job) everything runs on the
// calling thread, work(0), deliver(0), work(1)...; with more, up to `jobs`
// threads (the calling one among them) run work() at once, which must be
// safe for that, and deliver() may run on any of them. Only a bounded
// window of results waits for delivery, so memory does not grow with the
// count. An exception thrown by work() ends the batch when job i's turn to
// be delivered comes: the jobs before it are delivered, none after, and the
// exception reaches the caller. A descriptor that work() or deliver() opens
// is for its own thread: each thread but the calling one may have a table
// of descriptors of its own, holding those open when the batch began.
//
// Built with NUBARA_LINUX_BATCH (the default on Linux), this is the batch
// tuned for Linux of batch_linux.cpp; otherwise it is runPortableBatch.
void runBatch(size_t count, int jobs, const BatchStep& work, const BatchStep& deliver);

// The batch of runBatch's contract in portable C++: std::thread, one lock,
// a window of a few results per thread. The reference that the tuned batch
// is tested against, and the batch where that is not built.
void runPortableBatch(size_t count, int jobs, const BatchStep& work, const BatchStep& deliver);

}  // namespace nubara::report
