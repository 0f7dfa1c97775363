#pragma once

// The part of one output that is not kept in memory: an output is made in
// pieces, and a piece that cannot go out at once (its file is written
// whole at the end, or its turn in a batch has not come) waits in an
// unnamed temporary file, which the system removes with the process
// however it ends.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/status.h"

namespace nubara::report {

class SpillFile {
 public:
  SpillFile() = default;
  SpillFile(SpillFile&& other) noexcept;
  SpillFile& operator=(SpillFile&& other) noexcept;
  ~SpillFile();

  // Appends `bytes`; the first call opens the file in `folder` (or, failing
  // that, in the system's temporary folder). Fails only when no file can be
  // made or written, naming the reason.
  Status append(const std::string& folder, std::string_view bytes);

  bool empty() const { return size_ == 0; }
  int64_t size() const { return size_; }

  // Ends the appending: the bytes appended are mapped into memory (pages of
  // the file, not of the heap) and the file's descriptor is closed, so that
  // any thread may read them (the threads of a batch have descriptor tables
  // of their own, but one address space). Fails when the mapping does.
  Status finish();
  // The bytes appended, once finish() has succeeded; empty before.
  std::string_view view() const { return {mapped_, mapped_ ? static_cast<size_t>(size_) : 0}; }

  // Unmaps and closes: the next append() starts a new file. Before finish()
  // the file is open, and only on the thread that appended (see finish()).
  void clear();

 private:
  int fd_ = -1;
  int64_t size_ = 0;
  const char* mapped_ = nullptr;
};

}  // namespace nubara::report
