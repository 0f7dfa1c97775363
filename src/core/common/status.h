#pragma once

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace nubara {

// The outcome of an operation that can fail (file I/O): ok, or a message for
// the user that names the file and the reason, e.g.
// "cannot write /x/y.txt: No space left on device". No exception crosses the
// core's API; callers show or print the message as it stands.
class Status {
 public:
  static Status Ok() { return Status(); }
  static Status Error(std::string message) { return Status(std::move(message)); }

  bool ok() const { return !failed_; }
  const std::string& message() const { return message_; }

 private:
  Status() = default;
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

  bool failed_ = false;
  std::string message_;
};

// Runs `operation`, which gives a Status, and turns a failed allocation
// inside it into the error "cannot <action> <file>: Cannot allocate memory",
// so that running out of memory in a load or a save is a message and not an
// abort. `action` and `file` name what was done and with which file ("write",
// "/x/y.txt"); the message is made only when it is needed.
template <typename Operation>
Status guardAllocation(std::string_view action, std::string_view file, Operation&& operation) {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    return Status::Error("cannot " + std::string(action) + " " + std::string(file) + ": " +
                         std::strerror(ENOMEM));
  }
}

}  // namespace nubara
