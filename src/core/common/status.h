#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace nubara {

// What was being done when an operation failed; with the file it names the
// first half of a message ("cannot write /x/y.txt").
enum class StatusAction : uint8_t {
  Read,
  Open,
  Write,
  Join,
  Load,
  MakeOutput,  // "make the output of", nubara-report's outputs
  MakePdf,     // "make the PDF file"
  Make,        // "make": the file to be made (a PDF file without a game)
  Print,       // "print on" a printer, the file; "print" without one
  Other,       // a verb the program does not know: kept as text
};

// Why an operation failed: the system's errno, or a reason of the program's
// own. Each reason's message in English is Status::message(); the windows
// turn the same value into Japanese. Keep the two in step when adding one.
enum class StatusReason : uint8_t {
  System,              // error(): an errno
  NotRegularFile,      // number(): the file's kind (FileKind)
  TooLarge,            // number(): the limit in bytes
  JoinTooLarge,        // number(): the limit in bytes
  NoFifoReader,        // a FIFO that no program reads
  ChangedWhileOpened,  // the file was swapped between the look and the open
  UnresolvedLink,      // error(): why the link cannot be followed
  ReadOnly,            // the file may not be written
  NotGameFile,         // no team, roster or play in it
  PartOfJoin,          // other(): the part the joined file is
  NoFileSelected,      // an empty selection
  JoinedFileNotPlain,  // number(): the kind of what stands at the joined file's place
  HardLinks,           // number(): the file's count of names
  OtherOwner,          // the file belongs to another user, who would lose it
  StickyFolder,        // another user's file in a folder that only its owner may replace it in
  OutputIsInput,       // other(): the input file that the output would overwrite
  NoGameLoaded,        // nothing to print or write
  WindowsNotCaptured,  // the score sheet's picture could not be made
  NoPdfFileName,       // a PDF file to print to, without a name
  PdfNotMade,          // Qt could not make the PDF file
  PrinterNotOpened,    // the printer could not be opened
  PrinterFailed,       // the printer reported an error
  Text,                // other(): a message of its own, shown as it stands
};
inline constexpr int kStatusReasonCount = static_cast<int>(StatusReason::Text) + 1;

// The kinds of file that are not a regular file, for NotRegularFile and
// JoinedFileNotPlain.
enum class FileKind : uint8_t { Folder, Fifo, CharacterDevice, BlockDevice, Socket, Link, Special };

// The outcome of an operation that can fail (file I/O, a load): ok, or the
// reason as a value: what was done (action), with which file, and why (an
// errno or a reason of the program's own, with its number or second text).
// message() makes the English text nubara-report prints, e.g.
// "cannot write /x/y.txt: No space left on device"; the windows make their
// own from the same fields. No exception crosses the core's API. An ok
// status holds nothing; copies of a failure share it.
class Status {
 public:
  static Status Ok() { return Status(); }
  // A failure whose whole message is `message` (a reason of its own).
  static Status Error(std::string message);
  // The system's `error` (an errno) while doing `action` with `file`.
  // An Other action's `verb` is kept as text.
  static Status System(StatusAction action, std::string file, int error,
                       std::string verb = std::string());
  // A reason of the program's own that carries the system's `error` (UnresolvedLink).
  static Status SystemReason(StatusAction action, std::string file, StatusReason reason, int error);
  // A reason of the program's own; `number` and `other` as the reason says.
  static Status Failure(StatusAction action, std::string file, StatusReason reason,
                        int64_t number = 0, std::string other = std::string());

  bool ok() const { return !failure_; }
  // The failure's fields; for an ok status, Text with nothing.
  StatusAction action() const { return failure_ ? failure_->action : StatusAction::Other; }
  StatusReason reason() const { return failure_ ? failure_->reason : StatusReason::Text; }
  const std::string& file() const { return failure_ ? failure_->file : empty(); }
  int error() const { return failure_ ? failure_->error : 0; }
  int64_t number() const { return failure_ ? failure_->number : 0; }
  const std::string& other() const { return failure_ ? failure_->other : empty(); }
  // The verb of an Other action, as given.
  const std::string& verb() const { return failure_ ? failure_->verb : empty(); }

  // The message in English (the system's part in the locale's language, by
  // strerror); empty for an ok status.
  std::string message() const;

 private:
  struct Fields {
    StatusAction action = StatusAction::Other;
    StatusReason reason = StatusReason::Text;
    int error = 0;
    int64_t number = 0;
    std::string file;
    std::string other;  // the second file or the message
    std::string verb;   // an Other action's
  };

  Status() = default;
  explicit Status(Fields fields) : failure_(std::make_shared<const Fields>(std::move(fields))) {}
  static const std::string& empty();

  std::shared_ptr<const Fields> failure_;
};

// The action a verb of a message names ("read", "write", "join", ...):
// Other for one the program does not know, whose text `verb` then keeps.
StatusAction statusActionOf(std::string_view verb);

// A size for messages: "256 MiB" for whole mebibytes, else "1000 bytes".
std::string byteSizeText(int64_t bytes);

// The failure of running out of memory while doing `verb` ("write",
// "join", ...) with `file`: "cannot write /x/y.txt: Cannot allocate memory".
Status outOfMemory(std::string_view verb, std::string_view file);

// Runs `operation`, which gives a Status, and turns a failed allocation
// inside it into outOfMemory(action, file), so that running out of memory
// in a load or a save is a message and not an abort. `action` and `file`
// name what was done and with which file ("write", "/x/y.txt"); the
// message is made only when it is needed.
template <typename Operation>
Status guardAllocation(std::string_view action, std::string_view file, Operation&& operation) {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    return outOfMemory(action, file);
  }
}

}  // namespace nubara
