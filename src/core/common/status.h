#pragma once

#include <string>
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

}  // namespace nubara
