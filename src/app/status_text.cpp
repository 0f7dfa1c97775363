/*
 * Turns a Status into one Japanese sentence made of a head, which says what could not be done with
 * which file, and a reason after a full-width colon. statusText picks the shape first, since some
 * reasons stand alone or have a head only, and leaves the rest to headText and reasonText. Errno
 * values go through a table of Japanese texts, then to the C library. The fragments carry no final
 * full stop, because statusText adds it.
 */
#include "status_text.h"

#include <locale.h>

#include <cerrno>
#include <cstring>

#include "ui_text.h"

namespace nubara {
namespace {

struct ErrorText {
  int error;
  // Points to a string literal, so the pointer that ownErrorText hands out stays valid for the
  // whole run.
  const char* text;
};

// The reasons of the system that a user of the windows meets; the rest
// fall back to the C library's English.
constexpr ErrorText kErrorTexts[] = {
    {ENOENT, "ファイルまたはフォルダーがありません"},
    {EACCES, "アクセスが許可されていません"},
    {EPERM, "この操作は許可されていません"},
    {EISDIR, "フォルダーです"},
    {ENOTDIR, "パスの途中にフォルダーでないものがあります"},
    {ENOSPC, "ディスクに空きがありません"},
    {EDQUOT, "ディスクの使用量の上限を超えました"},
    {EROFS, "読み取り専用のファイルシステムです"},
    {ENOMEM, "メモリーが足りません"},
    {ELOOP, "シンボリックリンクが多すぎるか、ループしています"},
    {EEXIST, "同じ名前のファイルがすでにあります"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "システム全体で開いているファイルが多すぎます"},
    {EFBIG, "ファイルが大きすぎます"},
    {EIO, "入出力エラーが起きました"},
    {ENAMETOOLONG, "ファイル名が長すぎます"},
    {EBUSY, "ファイルが使用中です"},
    {ETXTBSY, "実行中のプログラムのファイルです"},
    {ENXIO, "デバイスがありません"},
    {ENODEV, "デバイスがありません"},
    {EXDEV, "別のファイルシステムにまたがっています"},
    {EINVAL, "引数が正しくありません"},
    {EPIPE, "読み手のいないパイプです"},
    {EAGAIN, "いまは使えません。後でもう一度試してください"},
    {EINTR, "中断されました"},
    {ESTALE, "ネットワーク上のファイルが見えなくなりました"},
    {ENOTEMPTY, "フォルダーが空ではありません"},
};

// Searches the table from the top and gives the first match. Null means the table has no entry,
// which hasOwnErrorText reports and systemErrorText takes as the sign to ask the C library.
const char* ownErrorText(int error) {
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.error == error) return entry.text;
  }
  return nullptr;
}

// The C library's text in the C locale, whatever language the user's is:
// a message of the windows is Japanese or, for a rare reason, English.
QString cLocaleErrorText(int error) {
  // Made at the first call and kept for the rest of the run, so repeated failures do not allocate
  // a locale each time.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // newlocale gives zero when it cannot make the locale, and strerror_l must not be called with
  // that value.
  if (c == static_cast<locale_t>(0)) return QString::fromLocal8Bit(std::strerror(error));
  return QString::fromLocal8Bit(strerror_l(error, c));
}

// `kind` is the number() of a status, which carries a FileKind as a plain integer. A value that
// matches no case leaves the switch and gets the general text at the end, as Special does.
QString kindText(int64_t kind) {
  switch (static_cast<FileKind>(kind)) {
    case FileKind::Folder:
      return QStringLiteral("フォルダー");
    case FileKind::Fifo:
      return QStringLiteral("FIFO（名前付きパイプ）");
    case FileKind::CharacterDevice:
      return QStringLiteral("キャラクターデバイス");
    case FileKind::BlockDevice:
      return QStringLiteral("ブロックデバイス");
    case FileKind::Socket:
      return QStringLiteral("ソケット");
    case FileKind::Link:
      return QStringLiteral("シンボリックリンク");
    case FileKind::Special:
      break;
  }
  return QStringLiteral("特殊なファイル");
}

// Only one arg() runs over the pattern, so a file name that itself contains %1 is shown unchanged.
QString quoted(const std::string& path) { return QStringLiteral("「%1」").arg(fromPath(path)); }

// "「FILE」を読み込めません" and the like: what could not be done with which file.
QString headText(const Status& status) {
  const std::string& file = status.file();
  // Left empty when the status names no file. Most cases below then choose a wording without the
  // particle that would follow the name.
  const QString named = file.empty() ? QString() : quoted(file);
  switch (status.action()) {
    case StatusAction::Read:
    case StatusAction::Load:
      return file.empty() ? QStringLiteral("読み込めません")
                          : named + QStringLiteral("を読み込めません");
    case StatusAction::Open:
      return file.empty() ? QStringLiteral("開けません") : named + QStringLiteral("を開けません");
    case StatusAction::Write:
      return file.empty() ? QStringLiteral("書き込めません")
                          : named + QStringLiteral("に書き込めません");
    case StatusAction::Join:
      return file.empty() ? QStringLiteral("結合できません")
                          : named + QStringLiteral("を結合できません");
    case StatusAction::MakeOutput:
      return named + QStringLiteral("の出力を作れません");
    case StatusAction::MakePdf:
      // Needs no test for an empty file: without a name the parts still join to PDF ファイルを作れません.
      return QStringLiteral("PDF ファイル") + named + QStringLiteral("を作れません");
    case StatusAction::Make:
      return named + QStringLiteral("を作れません");
    case StatusAction::Print:
      return file.empty() ? QStringLiteral("印刷できません")
                          : named + QStringLiteral("で印刷できません");
    case StatusAction::Other:
      break;
  }
  return file.empty() ? QStringLiteral("できません") : named + QStringLiteral("を扱えません");
}

QString sizeText(int64_t bytes) {
  const int64_t mib = int64_t{1} << 20;
  // Whole multiples of 1048576 are shown in MiB, other sizes in bytes: 67108864 gives "64 MiB "
  // and 1048577 gives "1048577 バイト". The space after MiB parts it from the Japanese particle that
  // follows in the callers' sentences.
  if (bytes >= mib && bytes % mib == 0) return QStringLiteral("%1 MiB ").arg(bytes / mib);
  return QStringLiteral("%1 バイト").arg(bytes);
}

// The reason after the head; empty for one that has none.
QString reasonText(const Status& status) {
  // What number() means depends on the reason: a FileKind for NotRegularFile and
  // JoinedFileNotPlain, a size in bytes for TooLarge and JoinTooLarge, a count of names for
  // HardLinks. Reading it under another reason would give a wrong text.
  switch (status.reason()) {
    case StatusReason::System:
      return systemErrorText(status.error());
    case StatusReason::NotRegularFile:
      return kindText(status.number()) + QStringLiteral("で、通常のファイルではありません");
    case StatusReason::TooLarge:
      return QStringLiteral("ファイルが %1を超えています。ゲームファイルにしては大きすぎます")
          .arg(sizeText(status.number()));
    case StatusReason::JoinTooLarge:
      return QStringLiteral("結合したファイルが %1を超えます。ゲームファイルにしては大きすぎます")
          .arg(sizeText(status.number()));
    case StatusReason::NoFifoReader:
      return QStringLiteral("この FIFO を読んでいるプログラムがありません");
    case StatusReason::ChangedWhileOpened:
      return QStringLiteral("開いている間にファイルが置き換わりました");
    case StatusReason::UnresolvedLink:
      return QStringLiteral("リンクの先をたどれません（%1）").arg(systemErrorText(status.error()));
    case StatusReason::ReadOnly:
      return QStringLiteral("読み取り専用のファイルです");
    case StatusReason::NotGameFile:
      return QStringLiteral(
          "ゲームファイルではありません（チーム、メンバー、プレーのどれも見つかりません）");
    case StatusReason::PartOfJoin:
      // other() is the second file of the clash; the head has already named the first, file().
      return QStringLiteral("結合するファイル%1と同じファイルです").arg(quoted(status.other()));
    case StatusReason::JoinedFileNotPlain:
      return kindText(status.number()) +
             QStringLiteral(
                 "です。結合したファイルは、そのフォルダーの通常のファイルにだけ書き込みます");
    case StatusReason::HardLinks:
      return QStringLiteral(
                 "このファイルには名前（ハードリンク）が %1 "
                 "個あり、置き換えるとほかの名前は古い内容のままになります")
          .arg(status.number());
    case StatusReason::OtherOwner:
      return QStringLiteral(
          "ほかのユーザーのファイルで、置き換えるとあなたのファイルになってしまいます");
    case StatusReason::StickyFolder:
      return QStringLiteral(
          "ほかのユーザーのファイルで、このフォルダーでは持ち主しか置き換えられません");
    case StatusReason::OutputIsInput:
      return QStringLiteral("読み込むファイル%1と同じファイルです（--force で書き込みます）")
          .arg(quoted(status.other()));
    case StatusReason::NoGameLoaded:
      return QStringLiteral("ゲームが読み込まれていません");
    case StatusReason::WindowsNotCaptured:
      return QStringLiteral("ウィンドウを取り込めませんでした");
    case StatusReason::NoPdfFileName:
      return QStringLiteral("PDF ファイルの名前がありません");
    case StatusReason::PrinterNotOpened:
      return QStringLiteral("プリンターを開けません");
    case StatusReason::PrinterFailed:
      return QStringLiteral("プリンターがエラーを返しました");
    // statusText answers these three before it would ask for a reason, so they have no words here.
    case StatusReason::PdfNotMade:
    case StatusReason::NoFileSelected:
    case StatusReason::Text:
      break;
  }
  return QString();
}

}  // namespace

bool hasOwnErrorText(int error) { return ownErrorText(error) != nullptr; }

QString systemErrorText(int error) {
  // The table's texts are UTF-8, while the C library's are decoded as local 8-bit text, so the two
  // sources need different conversions.
  if (const char* own = ownErrorText(error)) return QString::fromUtf8(own);
  return cLocaleErrorText(error);
}

QString statusText(const Status& status) {
  if (status.ok()) return QString();
  // The reasons handled here must not reach the joined form below, where their empty reason would
  // leave a colon with nothing after it.
  switch (status.reason()) {
    case StatusReason::Text:
      return QString::fromStdString(status.message());
    case StatusReason::NoFileSelected:
      return QStringLiteral("ゲームファイルが選ばれていません。");
    case StatusReason::PdfNotMade:
      return headText(status) + QStringLiteral("。");
    default:
      break;
  }
  // A Load of /g/a.txt that fails as TooLarge with number 1048576 reads 「/g/a.txt」を読み込めません：ファイルが 1
  // MiB を超えています。ゲームファイルにしては大きすぎます。
  return headText(status) + QStringLiteral("：") + reasonText(status) + QStringLiteral("。");
}

}  // namespace nubara
