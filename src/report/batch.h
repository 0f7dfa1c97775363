#pragma once

// The games of a batch on several threads, their results handed on in the
// order of the files.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "common/status.h"
#include "spill_file.h"

namespace nubara::report {

// The processors this process may run on, at least 1.
int availableProcessors();

// Reads the N of --jobs N: a decimal number from 1 up; false for anything else.
bool parseJobs(const std::string& text, int& jobs);

// The first of `targets` that is one of `inputs` (the same file, whatever
// path or link names it; for an input not there yet, the same path), or
// null. What a batch that writes over a file it reads gives depends on the
// order its games are read in.
const std::string* targetAmongInputs(const std::vector<std::string>& inputs,
                                     const std::vector<std::string>& targets);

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

// Runs work(i, result) for every i in 0..count-1 and deliver(i, result) in
// the order 0, 1, 2..., one at a time, each as soon as job i and all before
// it are done. `result` comes to work() with an ok status, an empty output
// and spill and no diagnostics. With `jobs` 1 (or one job) everything runs on the
// calling thread, work(0), deliver(0), work(1)...; with more, up to `jobs`
// threads (the calling one among them) run work() at once, which must be
// safe for that, and deliver() may run on any of them. Each thread but the
// calling one has a table of file descriptors of its own, holding those
// open when the batch began: a descriptor that work() or deliver() opens is
// valid on its thread only. Only a few results per thread wait for
// delivery, so memory does not grow with the count; the results, with the
// room their outputs took, are kept for the process's next batch rather
// than freed as the batch ends. An exception thrown by work() ends the
// batch when job i's turn to be delivered comes: the jobs before it are
// delivered, none after, and the exception reaches the caller.
void runBatch(size_t count, int jobs, const std::function<void(size_t, BatchResult&)>& work,
              const std::function<void(size_t, BatchResult&)>& deliver);

}  // namespace nubara::report
