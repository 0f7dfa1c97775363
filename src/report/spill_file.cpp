/*
 * Keeps output bytes in a nameless file until they can be read back. The object goes from empty,
 * to an open descriptor while append() writes, to a read-only mapping after finish(); clear()
 * returns it to empty from either state. `size_` serves both as the count written and as the
 * length to map and unmap.
 */
#include "spill_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace nubara::report {
namespace {

// An unnamed file in `folder`: O_TMPFILE where the file system has it, else
// a named one removed at once.
int openUnnamed(const std::string& folder) {
  const std::string where = folder.empty() ? std::string(".") : folder;
#ifdef O_TMPFILE
  // Any failure, not just a missing feature, falls through to the named file. Mode 0600 keeps the
  // contents to the owner.
  const int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  std::string name = where + "/.nubara-report-XXXXXX";
  // mkostemp writes the chosen name over the X's in place, so the string has to be writable and
  // unlink then sees the real name. The file lives on through its descriptor.
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

}  // namespace

SpillFile::SpillFile(SpillFile&& other) noexcept { *this = std::move(other); }

// Releases its own file before taking the other's, and leaves the other empty so that its
// destructor closes nothing.
SpillFile& SpillFile::operator=(SpillFile&& other) noexcept {
  if (this != &other) {
    clear();
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, nullptr);
  }
  return *this;
}

SpillFile::~SpillFile() { clear(); }

Status SpillFile::append(const std::string& folder, std::string_view bytes) {
  // finish() has closed the descriptor, so without this test a new file would be opened beside the
  // old mapping.
  if (mapped_) return Status::Error("a large output was appended to once finished");
  if (fd_ < 0) {
    fd_ = openUnnamed(folder);
    if (fd_ < 0) {
      std::error_code error;
      // If the temporary folder cannot be found, the path is empty and openUnnamed uses the
      // current folder.
      fd_ = openUnnamed(std::filesystem::temp_directory_path(error).string());
    }
    if (fd_ < 0)
      return Status::Error(std::string("cannot keep a large output in a temporary file: ") +
                           std::strerror(errno));
  }
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    // A write may take part of the bytes, and the loop goes on with the rest. A result of 0 sets
    // no errno, so a full disk is reported for it.
    if (wrote <= 0)
      return Status::Error(std::string("cannot keep a large output in a temporary file: ") +
                           std::strerror(wrote < 0 ? errno : ENOSPC));
    size_ += wrote;
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return Status::Ok();
}

Status SpillFile::finish() {
  if (fd_ < 0 || mapped_) return Status::Ok();
  // mmap refuses a length of 0, so an empty file is closed unmapped.
  if (size_ > 0) {
    void* mapped = ::mmap(nullptr, static_cast<size_t>(size_), PROT_READ, MAP_SHARED, fd_, 0);
    if (mapped == MAP_FAILED)
      return Status::Error(std::string("cannot map a large output: ") + std::strerror(errno));
    ::madvise(mapped, static_cast<size_t>(size_), MADV_SEQUENTIAL);
    mapped_ = static_cast<const char*>(mapped);
  }
  ::close(fd_);
  // The mapping keeps the file's pages reachable after the close.
  fd_ = -1;
  return Status::Ok();
}

void SpillFile::clear() {
  // Unmapping needs the length, so it comes before `size_` is reset.
  if (mapped_) ::munmap(const_cast<char*>(mapped_), static_cast<size_t>(size_));
  mapped_ = nullptr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

}  // namespace nubara::report
