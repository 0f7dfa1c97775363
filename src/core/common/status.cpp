/*
 * Builds failure values and words them in English. The factories fill a Fields record that is
 * fixed once the Status holds it, and message() later joins the action's verb, the file and the
 * reason into one sentence. verbOf() serves both directions: message() prints its words and
 * statusActionOf() compares against them. Which of error, number and other is read depends on the
 * reason, so a factory call must supply the one its reason uses.
 */
#include "common/status.h"

#include <cerrno>
#include <cstring>

namespace nubara {
namespace {

// These words are also the keys of statusActionOf(), so changing one changes both the printed
// message and the verb that callers must pass to get the action.
const char* verbOf(StatusAction action) {
  switch (action) {
    case StatusAction::Read:
      return "read";
    case StatusAction::Open:
      return "open";
    case StatusAction::Write:
      return "write";
    case StatusAction::Join:
      return "join";
    case StatusAction::Load:
      return "load";
    case StatusAction::MakeOutput:
      return "make the output of";
    case StatusAction::MakePdf:
      return "make the PDF file";
    case StatusAction::Make:
      return "make";
    case StatusAction::Print:
      return "print on";
    case StatusAction::Other:
      // Other has no word of its own; message() takes the stored verb for it.
      break;
  }
  return "";
}

// The kind arrives as the failure's general number and is cast back to FileKind; a value without a
// case here reads "a special file".
const char* kindText(int64_t kind) {
  switch (static_cast<FileKind>(kind)) {
    case FileKind::Folder:
      return "a folder";
    case FileKind::Fifo:
      return "a FIFO";
    case FileKind::CharacterDevice:
      return "a character device";
    case FileKind::BlockDevice:
      return "a block device";
    case FileKind::Socket:
      return "a socket";
    case FileKind::Link:
      return "a symbolic link";
    case FileKind::Special:
      break;
  }
  return "a special file";
}

// The reason after "cannot VERB FILE: ".
std::string reasonText(StatusReason reason, int error, int64_t number, const std::string& other) {
  switch (reason) {
    case StatusReason::System:
      // Uses the error number stored with the failure, not the current errno, which later calls
      // may have changed by the time the text is made.
      return std::strerror(error);
    case StatusReason::NotRegularFile:
      return std::string("it is ") + kindText(number) + ", not a regular file";
    case StatusReason::TooLarge:
      return "the file is larger than " + byteSizeText(number) + ", more than a game file holds";
    case StatusReason::JoinTooLarge:
      return "the joined files are larger than " + byteSizeText(number) +
             ", more than a game file holds";
    case StatusReason::NoFifoReader:
      return "no program reads from the FIFO";
    case StatusReason::ChangedWhileOpened:
      return "the file changed while it was opened";
    case StatusReason::UnresolvedLink:
      return std::string("the link cannot be resolved (") + std::strerror(error) + ")";
    case StatusReason::ReadOnly:
      return "the file is read-only";
    case StatusReason::NotGameFile:
      return "not a game file (no team, roster or play found in it)";
    case StatusReason::PartOfJoin:
      return "it is the file " + other + ", one of the files being joined";
    case StatusReason::JoinedFileNotPlain:
      return std::string("it is ") + kindText(number) +
             "; the joined file is written only as a regular file of its own";
    case StatusReason::HardLinks:
      return "the file has " + std::to_string(number) +
             " names (hard links), and replacing it would leave the others with the old content";
    case StatusReason::OtherOwner:
      return "the file belongs to another user, and replacing it would make it yours";
    case StatusReason::StickyFolder:
      return "the file belongs to another user in a folder where only its owner may replace it";
    case StatusReason::OutputIsInput:
      return "it is the input file " + other + " (--force writes it)";
    case StatusReason::NoGameLoaded:
      return "no game is loaded";
    case StatusReason::WindowsNotCaptured:
      return "the windows could not be captured";
    case StatusReason::NoPdfFileName:
      return "no file name was given";
    case StatusReason::PrinterNotOpened:
      return "the printer cannot be opened";
    case StatusReason::PrinterFailed:
      return "the printer reported an error";
    // message() returns its own text for these three before it gets here, so they have no reason
    // text.
    case StatusReason::PdfNotMade:
    case StatusReason::NoFileSelected:
    case StatusReason::Text:
      break;
  }
  return std::string();
}

}  // namespace

Status Status::Error(std::string message) {
  Fields fields;
  // Action and reason keep their defaults, Other and Text, and Text is what makes message() return
  // this string unchanged.
  fields.other = std::move(message);
  return Status(std::move(fields));
}

Status Status::System(StatusAction action, std::string file, int error, std::string verb) {
  Fields fields;
  // Read by message() only when the action is Other; for a known action the word comes from
  // verbOf().
  fields.verb = std::move(verb);
  fields.action = action;
  fields.reason = StatusReason::System;
  fields.error = error;
  fields.file = std::move(file);
  return Status(std::move(fields));
}

Status Status::SystemReason(StatusAction action, std::string file, StatusReason reason, int error) {
  Fields fields;
  fields.action = action;
  fields.reason = reason;
  fields.error = error;
  fields.file = std::move(file);
  return Status(std::move(fields));
}

Status Status::Failure(StatusAction action, std::string file, StatusReason reason, int64_t number,
                       std::string other) {
  Fields fields;
  fields.action = action;
  fields.reason = reason;
  fields.number = number;
  fields.file = std::move(file);
  fields.other = std::move(other);
  return Status(std::move(fields));
}

const std::string& Status::empty() {
  // The accessors return references even for an ok status, which has no fields, so the empty
  // string they refer to must outlive the call.
  static const std::string none;
  return none;
}

std::string Status::message() const {
  if (!failure_) return std::string();
  const Fields& f = *failure_;
  // Reasons whose sentence does not fit the pattern "cannot VERB FILE: REASON" are answered first;
  // the rest share the assembly below.
  switch (f.reason) {
    case StatusReason::Text:
      return f.other;
    case StatusReason::NoFileSelected:
      return "no game file selected";
    case StatusReason::PdfNotMade:
      return "cannot make the PDF file " + f.file;
    case StatusReason::NoPdfFileName:
      return "cannot print to a PDF file: no file name was given";
    default:
      break;
  }
  std::string text = "cannot ";
  // The stored verb is used for Other. A Print without a file needs wording of its own, since
  // "print on" would have nothing after it: PrinterFailed gives "cannot print on the printer: the
  // printer reported an error".
  if (f.action == StatusAction::Other)
    text += f.verb;
  else if (f.action == StatusAction::Print && f.file.empty())
    // "cannot print: the windows could not be captured"; a printer without a name
    text += f.reason == StatusReason::PrinterNotOpened || f.reason == StatusReason::PrinterFailed
                ? "print on the printer"
                : "print";
  else
    text += verbOf(f.action);
  // Without a file the space is left out too, so the colon follows the verb directly.
  if (!f.file.empty()) text += " " + f.file;
  return text + ": " + reasonText(f.reason, f.error, f.number, f.other);
}

// The match is exact and case-sensitive, so "print on" gives Print while "print" gives Other.
// Other is left out of the list because its word is empty; an empty verb reaches it through the
// final return.
StatusAction statusActionOf(std::string_view verb) {
  for (const StatusAction action :
       {StatusAction::Read, StatusAction::Open, StatusAction::Write, StatusAction::Join,
        StatusAction::Load, StatusAction::MakeOutput, StatusAction::MakePdf, StatusAction::Make,
        StatusAction::Print}) {
    if (verb == verbOf(action)) return action;
  }
  return StatusAction::Other;
}

std::string byteSizeText(int64_t bytes) {
  const int64_t mib = int64_t{1} << 20;
  // Only exact multiples are shortened, so no size is rounded: 268435456 gives "256 MiB", while
  // 1048577 stays "1048577 bytes". The first test keeps 0, which is also a multiple, as "0 bytes".
  if (bytes >= mib && bytes % mib == 0) return std::to_string(bytes / mib) + " MiB";
  return std::to_string(bytes) + " bytes";
}

Status outOfMemory(std::string_view verb, std::string_view file) {
  const StatusAction action = statusActionOf(verb);
  // ENOMEM is given outright because a failed allocation arrives as an exception, not as an errno
  // to read. The verb's text is kept only when no action stands for it.
  return Status::System(action, std::string(file), ENOMEM,
                        action == StatusAction::Other ? std::string(verb) : std::string());
}

}  // namespace nubara
