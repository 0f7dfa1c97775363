/*
 * Builds the CP932 strings the dialogs show. Literals are written in UTF-8 and converted here,
 * while names and field labels arrive as CP932 and are joined in unchanged. Fixed texts are
 * converted on the first call and returned by reference to a static; lines and messages are built
 * anew for each call.
 */
#include "lineup/lineup_texts.h"

#include <string_view>

#include "text/cp932.h"

namespace nubara {
namespace {

// The batting-order slot mark of the lines.
const std::string& ban() {
  static const std::string text = utf8ToCp932("番");
  return text;
}

std::string decimal(int32_t value) { return std::to_string(value); }

LineupMessage message(std::string_view what, std::string_view detail) {
  return {utf8ToCp932(what), utf8ToCp932(detail)};
}

}  // namespace

const std::string& lineupHeaderText() {
  static const std::string text = utf8ToCp932("打順\t守備位置\t名前\t背番号");
  return text;
}

std::string battingLine(const LineupRow& row) {
  // Order 4, position 6 and number 10 give "4番", "6", the name and "10" between tabs; a position
  // of -1 is written as "-1".
  return decimal(row.battingOrder) + ban() + "\t" + decimal(row.position) + "\t" + row.name + "\t" +
         decimal(row.number);
}

std::string benchLine(const LineupRow& row) {
  // The blank order and position columns keep the name in the third column, as in a batting line.
  return "  \t  \t" + row.name + "\t" + decimal(row.number);
}

std::string emptiedBattingLine(int32_t order) { return decimal(order) + ban(); }

const std::string& unheldOrderLine() {
  static const std::string text = " ";
  return text;
}

LineupMessage tooLongMessage(const std::string& field, int32_t limit) {
  // `field` is already CP932, so only the text after it is converted.
  return {field + utf8ToCp932("が長すぎます。"),
          decimal(limit) + utf8ToCp932(" 文字以内で入力してください。")};
}

LineupMessage commaInNameMessage() {
  return message("名前に「,」は使えません。",
                 "「,」はゲームファイルの区切りになるため、保存した選手の行が壊れます。");
}

LineupMessage unsavableNameMessage() {
  return message("名前にゲームファイルに保存できない文字があります。",
                 "Shift-JIS で表せる文字だけを使ってください。");
}

LineupMessage unsavableTeamNameMessage() {
  return message("チーム名にゲームファイルに保存できない文字があります。",
                 "Shift-JIS で表せる文字だけを使ってください。");
}

LineupMessage tableFullMessage() {
  return message("この選手を控えに回せません。", "メンバー表は 30 行までです。");
}

const std::string& orderLabel() {
  static const std::string text = utf8ToCp932("打順");
  return text;
}

const std::string& positionLabel() {
  static const std::string text = utf8ToCp932("守備位置");
  return text;
}

const std::string& nameLabel() {
  static const std::string text = utf8ToCp932("名前");
  return text;
}

const std::string& numberLabel() {
  static const std::string text = utf8ToCp932("背番号");
  return text;
}

}  // namespace nubara
