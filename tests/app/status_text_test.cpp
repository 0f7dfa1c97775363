/*
 * Checks the Japanese wording of failures at two levels. The first tests build Status values in
 * memory and compare what statusText and systemErrorText make of them, with hasEnglishWord as the
 * test for leftover English. The last one drives a window with real files in a scratch folder and
 * reads the same wording back from the failures its scripted dialogs recorded.
 */
#include "status_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "score_view_dlg.h"
#include "test_support.h"
#include "ui_text.h"

namespace nubara::testing {
namespace {

using A = StatusAction;
using R = StatusReason;

// A Japanese message has no word of English left in it, outside the file
// names (here made of digits and punctuation) and the program's own terms.
bool hasEnglishWord(QString text) {
  // The allowed terms go first because the pattern below refuses two ASCII letters in a row:
  // "/9/1.txt" shrinks to "/9/1" and passes. A lone letter passes too.
  text.remove(QStringLiteral("FIFO")).remove(QStringLiteral("PDF")).remove(QStringLiteral("MiB"));
  text.remove(QStringLiteral("--force")).remove(QStringLiteral(".txt"));
  return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")));
}

// Builds a status the way its reason needs: System and UnresolvedLink carry an errno, Text carries
// the message itself. The rest get a number and a second file name, for texts that use them.
Status anyOf(R reason) {
  switch (reason) {
    case R::System:
      return Status::System(A::Write, "/9/1.txt", ENOSPC);
    case R::UnresolvedLink:
      return Status::SystemReason(A::Write, "/9/1.txt", reason, ELOOP);
    case R::Text:
      return Status::Error("as it stands");
    default:
      return Status::Failure(A::Write, "/9/1.txt", reason, 2, "/9/2.txt");
  }
}

TEST(StatusText, EveryReasonHasItsJapaneseText) {
  // The cast covers every reason only while the enumerators run from 0 without gaps up to
  // kStatusReasonCount.
  for (int i = 0; i < kStatusReasonCount; ++i) {
    const R reason = static_cast<R>(i);
    const QString text = statusText(anyOf(reason));
    EXPECT_FALSE(text.isEmpty()) << i;
    // This text is passed through unchanged and is English here, so it must skip the checks below.
    if (reason == R::Text) {
      EXPECT_EQ(text, QStringLiteral("as it stands"));
      continue;
    }
    EXPECT_FALSE(hasEnglishWord(text)) << i << ": " << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("。"))) << i << ": " << text.toStdString();
    // These two are not required to name a file, though anyOf gives them one.
    if (reason != R::NoFileSelected && reason != R::WindowsNotCaptured) {
      EXPECT_TRUE(text.contains(QStringLiteral("「/9/1.txt」"))) << i << ": " << text.toStdString();
    }
  }
  EXPECT_TRUE(statusText(Status::Ok()).isEmpty());
}

TEST(StatusText, MessagesNameTheFileWhatWasDoneAndWhy) {
  // The number in a Failure depends on its reason: TooLarge takes bytes, so 256 << 20 reads as 256
  // MiB, while NotRegularFile takes a FileKind. With an empty path the quoted name is left out.
  const struct {
    Status status;
    const char* text;
  } cases[] = {
      {Status::System(A::Read, "d", EISDIR), "「d」を読み込めません：フォルダーです。"},
      {Status::System(A::Open, "a.txt", EACCES),
       "「a.txt」を開けません：アクセスが許可されていません。"},
      {Status::Failure(A::Write, "r.txt", R::ReadOnly),
       "「r.txt」に書き込めません：読み取り専用のファイルです。"},
      {Status::Failure(A::Load, "1.txt + 2.txt", R::NotGameFile),
       "「1.txt + "
       "2."
       "txt」を読み込めません：ゲームファイルではありません（チーム、メンバー、プレーのどれも見つか"
       "りません）。"},
      {outOfMemory("join", "1.txt"), "「1.txt」を結合できません：メモリーが足りません。"},
      {Status::Failure(A::Read, "big", R::TooLarge, int64_t{256} << 20),
       "「big」を読み込めません：ファイルが 256 MiB "
       "を超えています。ゲームファイルにしては大きすぎます。"},
      {Status::Failure(A::Read, "p", R::NotRegularFile, static_cast<int64_t>(FileKind::Socket)),
       "「p」を読み込めません：ソケットで、通常のファイルではありません。"},
      {Status::Failure(A::Print, "", R::WindowsNotCaptured),
       "印刷できません：ウィンドウを取り込めませんでした。"},
      {Status::Failure(A::MakePdf, "s.pdf", R::PdfNotMade), "PDF ファイル「s.pdf」を作れません。"},
  };
  for (const auto& c : cases) EXPECT_EQ(statusText(c.status), QString::fromUtf8(c.text));
}

// The reasons a user meets have the program's own text; any other falls
// back to the C library's, in English whatever the locale.
TEST(StatusText, CommonSystemReasonsHaveTheirOwnText) {
  for (const int error :
       {ENOENT, EACCES, EISDIR, ENOSPC, EROFS, ENOMEM, ELOOP, ENOTDIR, EEXIST, EPERM, EMFILE,
        ENFILE, EFBIG, EIO, ENAMETOOLONG, EDQUOT, EBUSY, ENXIO, EPIPE}) {
    EXPECT_TRUE(hasOwnErrorText(error)) << std::strerror(error);
    EXPECT_FALSE(hasEnglishWord(systemErrorText(error))) << std::strerror(error);
  }
  EXPECT_FALSE(hasOwnErrorText(EDOM));
  // The expected words are those of glibc's strerror.
  EXPECT_EQ(systemErrorText(EDOM), QStringLiteral("Numerical argument out of domain"));
}

// The window is built on `dialogs`, so it is declared after it: members are constructed in this
// order and destroyed in reverse.
class StatusTextWindow : public ::testing::Test {
 protected:
  TempFolder folder;
  ScriptedDialogs dialogs;
  CScoreViewDlg window{dialogs};
};

// What the windows show when a load or a save fails, from real files.
TEST_F(StatusTextWindow, AFailedLoadOrSaveIsToldInJapanese) {
  std::filesystem::create_directory(folder.path("a folder"));
  window.OpenGameFiles({folder.path("a folder")});
  ASSERT_EQ(dialogs.failures.size(), 1u);
  EXPECT_EQ(dialogs.failures[0].detail, QStringLiteral("「%1」を読み込めません：フォルダーです。")
                                            .arg(fromPath(folder.path("a folder"))));

  // This load must add no failure: the count goes from 1 to 3 by the two saves alone.
  window.OpenGameFiles({folder.write("game.txt", gameFile(smallGame()))});
  ASSERT_NE(window.game(), nullptr);
  const std::string readOnly = folder.write("read-only.txt", "old");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  const std::string nowhere = folder.path("no-such-folder/out.txt");
  // Each click on 1074 takes the next answer, so the read-only file is tried first and the missing
  // folder second.
  dialogs.saveAnswers = {readOnly, nowhere};
  button(&window, 1074)->click();
  button(&window, 1074)->click();
  ASSERT_EQ(dialogs.failures.size(), 3u);
  EXPECT_EQ(dialogs.failures[1].detail,
            QStringLiteral("「%1」に書き込めません：読み取り専用のファイルです。")
                .arg(fromPath(readOnly)));
  EXPECT_EQ(dialogs.failures[2].detail,
            QStringLiteral("「%1」に書き込めません：ファイルまたはフォルダーがありません。")
                .arg(fromPath(nowhere)));
  // A refused save must leave the old bytes; truncating the file before finding it read-only would
  // lose them.
  EXPECT_EQ(folder.read("read-only.txt"), "old");
}

}  // namespace
}  // namespace nubara::testing
