/*
 * Checks how a Status turns an action, a file name, a reason and an optional number or second name
 * into one English line, and that those parts stay readable as values afterwards. The first test
 * compares whole messages, and the second reads the fields back through a copy. Both also cover
 * the out-of-memory helpers, which start from a verb given as text and end in the same kind of
 * Status.
 */
#include "common/status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace nubara {
namespace {

using A = StatusAction;
using R = StatusReason;

// nubara-report prints these texts and scripts read them: each reason's
// English stays as it was when the messages were made as text.
TEST(Status, EachReasonGivesItsEnglishMessage) {
  // The number argument means something different for each reason. For TooLarge it is the limit in
  // bytes: 10 reads "10 bytes", while 256 << 20 = 268435456 reads "256 MiB". For NotRegularFile it
  // is a FileKind. An empty file name leaves no gap in the text: Print with WindowsNotCaptured
  // gives "cannot print:", and NoFileSelected drops the "cannot load" part altogether. The endings
  // for errno values use glibc's wording, such as "Cannot allocate memory" for ENOMEM.
  const struct {
    Status status;
    const char* message;
  } cases[] = {
      {Status::System(A::Open, "/x/g.txt", ENOENT),
       "cannot open /x/g.txt: No such file or directory"},
      {Status::System(A::Read, "d", EISDIR), "cannot read d: Is a directory"},
      {Status::Failure(A::Read, "f", R::NotRegularFile, static_cast<int64_t>(FileKind::Fifo)),
       "cannot read f: it is a FIFO, not a regular file"},
      {Status::Failure(A::Read, "big", R::TooLarge, int64_t{256} << 20),
       "cannot read big: the file is larger than 256 MiB, more than a game file holds"},
      {Status::Failure(A::Read, "big", R::TooLarge, 10),
       "cannot read big: the file is larger than 10 bytes, more than a game file holds"},
      {Status::Failure(A::Join, "2.txt", R::JoinTooLarge, int64_t{256} << 20),
       "cannot join 2.txt: the joined files are larger than 256 MiB, more than a game file holds"},
      {Status::Failure(A::Write, "p", R::NoFifoReader),
       "cannot write p: no program reads from the FIFO"},
      {Status::Failure(A::Write, "p", R::ChangedWhileOpened),
       "cannot write p: the file changed while it was opened"},
      {Status::SystemReason(A::Write, "l", R::UnresolvedLink, ELOOP),
       "cannot write l: the link cannot be resolved (Too many levels of symbolic links)"},
      {Status::Failure(A::Write, "r.txt", R::ReadOnly),
       "cannot write r.txt: the file is read-only"},
      {Status::Failure(A::Load, "a + b", R::NotGameFile),
       "cannot load a + b: not a game file (no team, roster or play found in it)"},
      {Status::Failure(A::Write, "d/GameScore.txt", R::PartOfJoin, 0, "d/1.txt"),
       "cannot write d/GameScore.txt: it is the file d/1.txt, one of the files being joined"},
      {Status::Failure(A::Load, "", R::NoFileSelected), "no game file selected"},
      {Status::Failure(A::MakePdf, "s.pdf", R::PdfNotMade), "cannot make the PDF file s.pdf"},
      {Status::Failure(A::Print, "", R::WindowsNotCaptured),
       "cannot print: the windows could not be captured"},
      {Status::Failure(A::Print, "", R::NoPdfFileName),
       "cannot print to a PDF file: no file name was given"},
      {Status::Failure(A::Print, "", R::PrinterNotOpened),
       "cannot print on the printer: the printer cannot be opened"},
      {Status::Failure(A::Print, "lp0", R::PrinterFailed),
       "cannot print on lp0: the printer reported an error"},
      {Status::Failure(A::Make, "s.pdf", R::NoGameLoaded), "cannot make s.pdf: no game is loaded"},
      {outOfMemory("write", "o.txt"), "cannot write o.txt: Cannot allocate memory"},
      {outOfMemory("make the output of", "g.txt"),
       "cannot make the output of g.txt: Cannot allocate memory"},
      {outOfMemory("squeeze", "g.txt"), "cannot squeeze g.txt: Cannot allocate memory"},
      {Status::Error("script: line 3: no such command"), "script: line 3: no such command"},
  };
  for (const auto& c : cases) {
    // The expected text is streamed out because a failed ok() check would not otherwise tell which
    // row it came from.
    EXPECT_FALSE(c.status.ok()) << c.message;
    EXPECT_EQ(c.status.message(), c.message);
  }
  // Success carries no text, so an empty message goes with ok() being true.
  EXPECT_TRUE(Status::Ok().ok());
  EXPECT_EQ(Status::Ok().message(), "");
}

TEST(Status, TheFieldsStayValuesThatCopiesShare) {
  // The 0 only fills the number's place, so that the second file name reaches its own parameter.
  const Status status = Status::Failure(A::Write, "d/GameScore.txt", R::PartOfJoin, 0, "d/1.txt");
  const Status copy = status;  // NOLINT: the copy is the point
  EXPECT_EQ(copy.action(), A::Write);
  EXPECT_EQ(copy.reason(), R::PartOfJoin);
  EXPECT_EQ(copy.file(), "d/GameScore.txt");
  EXPECT_EQ(copy.other(), "d/1.txt");
  // The verb "join" comes back as A::Join, and the errno is kept beside the reason System.
  const Status memory = outOfMemory("join", "1.txt");
  EXPECT_EQ(memory.reason(), R::System);
  EXPECT_EQ(memory.error(), ENOMEM);
  EXPECT_EQ(memory.action(), A::Join);
  // The lambda needs its written return type: its body only throws, so the deduced type would be
  // void. The exception must come back as a Status and not leave guardAllocation.
  EXPECT_EQ(guardAllocation("read", "g.txt", []() -> Status { throw std::bad_alloc(); }).message(),
            "cannot read g.txt: Cannot allocate memory");
}

}  // namespace
}  // namespace nubara
