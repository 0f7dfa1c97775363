#pragma once

// The buffer a reader of file after file reads into. Internal to the core's
// readers (GameReader, the join) and their tests: everyone else reads a
// file with readFile() into a std::string.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/status.h"
#include "io/file_io.h"

namespace nubara {

// How the files read into a FileBytes are closed.
enum class FileCloses : uint8_t {
  AtOnce,    // each as soon as it is read
  InGroups,  // by way of the thread's queue, a group at a time (batched_closes.h)
};

// A file's bytes in memory that the next reading into it reuses. Unlike a
// std::string's, the memory is not cleared before the bytes are read in.
// From the second file of a folder on, it holds the folder open (one
// descriptor) and looks the files of that folder up from there rather than
// along the whole path; a file not found there is looked up by its path.
// (A folder renamed and replaced by another while its files are read is
// read on where it was opened.)
// One of InGroups must be made, used and destroyed on one thread (a
// thread_local, say): the descriptors it queues are that thread's, and its
// end closes them.
class FileBytes {
 public:
  explicit FileBytes(FileCloses closes = FileCloses::AtOnce);
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  std::string_view view() const { return {data_.get(), size_}; }
  size_t size() const { return size_; }
  // The bytes the memory holds, read or not.
  size_t capacity() const { return capacity_; }
  // Frees the memory when it holds more than `kept` bytes (the bytes read
  // with it), so that one large file does not hold on to its memory.
  void release(size_t kept);

 private:
  friend class FileBytesAccess;

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
  std::string folder_;  // of the file read last, with its '/'
  int folderFd_ = -1;   // that folder, once opened; -2 when it could not be
  FileCloses closes_;
};

// Reads the whole file at `path` into `bytes`, whose memory is reused when
// it is large enough, as readFile() into a std::string reads. On failure
// `bytes` is empty (its memory may be kept).
Status readFile(const std::string& path, FileBytes& bytes, int64_t limit = kMaxGameFileBytes);

}  // namespace nubara
