/*
 * Builds the list lines and the message and label texts, all as CP932 bytes. Fixed literals go
 * through cp932Text, while texts chosen or put together when the function runs go through
 * utf8ToCp932. Texts returned by reference are function statics, made on the first call and valid
 * until the program ends. Lines and messages are returned by value, so the caller owns them.
 */
#include "lineup/lineup_texts.h"

#include <string>
#include <utility>

#include "text/cp932.h"
#include "text/fixed_text.h"

namespace nubara {
namespace {

// The batting-order slot mark of the lines.
const std::string& ban() {
  static const std::string text = cp932Text("番");
  return text;
}

std::string decimal(int32_t value) { return std::to_string(value); }

}  // namespace

const std::string& lineupHeaderText() {
  static const std::string text = cp932Text("打順\t守備位置\t名前\t背番号");
  return text;
}

std::string battingLine(const LineupRow& row) {
  // Numbers are written as they stand, without padding or a range check: order 4, position 6 and
  // number 10 give "4番", "6", the name and "10", and an unset -1 shows as "-1".
  return decimal(row.battingOrder) + ban() + "\t" + decimal(row.position) + "\t" + row.name + "\t" +
         decimal(row.number);
}

std::string benchLine(const LineupRow& row) {
  // The blank first two columns keep the name and number under the same headings as in a batting
  // line.
  return "  \t  \t" + row.name + "\t" + decimal(row.number);
}

std::string emptiedBattingLine(int32_t order) { return decimal(order) + ban(); }

const std::string& unheldOrderLine() {
  static const std::string text = " ";
  return text;
}

LineupMessage tooLongMessage(const std::string& field, int32_t limit) {
  std::string what = field;
  // The label arrives as CP932, so only CP932 bytes may be joined to it; converting the whole text
  // again would garble it.
  what.append(cp932Text("が長すぎます。").view());
  std::string detail = decimal(limit);
  detail.append(cp932Text(" 文字以内で入力してください。").view());
  return {std::move(what), std::move(detail)};
}

LineupMessage commaInNameMessage() {
  return {cp932Text("名前に「,」は使えません。"),
          cp932Text("「,」はゲームファイルの区切りになるため、保存した選手の行が壊れます。")};
}

LineupMessage unsavableNameMessage() {
  return {cp932Text("名前にゲームファイルに保存できない文字があります。"),
          cp932Text("Shift-JIS で表せる文字だけを使ってください。")};
}

LineupMessage unsavableTeamNameMessage() {
  return {cp932Text("チーム名にゲームファイルに保存できない文字があります。"),
          cp932Text("Shift-JIS で表せる文字だけを使ってください。")};
}

LineupMessage controlCharacterInNameMessage(bool team) {
  return {utf8ToCp932(team ? "チーム名に制御文字は使えません。" : "名前に制御文字は使えません。"),
          utf8ToCp932("タブ・改行・NUL などの制御文字はゲームファイルに正しく保存できません。")};
}

LineupMessage nameTooLongMessage(bool team, size_t limit) {
  const std::string bytes = std::to_string(limit);
  // A full-width character takes two CP932 bytes, so a limit of 255 is shown as 127 full-width or
  // 255 half-width characters.
  const std::string wide = std::to_string(limit / 2);
  return {utf8ToCp932(team ? "チーム名が長すぎます。" : "名前が長すぎます。"),
          utf8ToCp932("ゲームファイルに保存できるのは " + bytes + " バイト（全角 " + wide +
                      " 文字、半角 " + bytes + " 文字）までです。")};
}

LineupMessage leadingBlankInTeamNameMessage() {
  return {utf8ToCp932("チーム名の先頭に空白は使えません。"),
          utf8ToCp932("先頭の空白はゲームファイルを読み込むときになくなります。")};
}

LineupMessage emptyNameMessage() {
  return {utf8ToCp932("名前を入力してください。"),
          utf8ToCp932("空の名前はゲームファイルを読み込むと「xxx」になります。")};
}

LineupMessage tableFullMessage() {
  return {cp932Text("この選手を控えに回せません。"), cp932Text("メンバー表は 30 行までです。")};
}

const std::string& orderLabel() {
  static const std::string text = cp932Text("打順");
  return text;
}

const std::string& positionLabel() {
  static const std::string text = cp932Text("守備位置");
  return text;
}

const std::string& nameLabel() {
  static const std::string text = cp932Text("名前");
  return text;
}

const std::string& numberLabel() {
  static const std::string text = cp932Text("背番号");
  return text;
}

}  // namespace nubara
