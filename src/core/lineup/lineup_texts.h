#pragma once

// The fixed texts of the lineup dialog and the player settings dialog: the
// list's line formats, the header, and the messages of a refused edit. All
// are CP932 bytes, written once in UTF-8 in lineup_texts.cpp.

#include <cstddef>
#include <cstdint>
#include <string>

#include "lineup/apply_lineup.h"

namespace nubara {

// "打順\t守備位置\t名前\t背番号": static 1070 once the dialog is open.
const std::string& lineupHeaderText();

// "%d番\t%d\t%s\t%d": batting order, position, name and number of a batting
// row that holds a player.
std::string battingLine(const LineupRow& row);
// "  \t  \t%s\t%d": name and number of a bench row.
std::string benchLine(const LineupRow& row);
// "%d番": a batting row that an edit emptied, with the order of its place.
std::string emptiedBattingLine(int32_t order);
// " ": a batting order that no member held when the list was filled.
const std::string& unheldOrderLine();

// A message for the user: what went wrong, and what to do about it.
struct LineupMessage {
  std::string what;
  std::string detail;
};

// A field's text is longer than the field takes (`field`: the label of the
// field, CP932).
LineupMessage tooLongMessage(const std::string& field, int32_t limit);
// The player's name holds a comma, which would split the roster line.
LineupMessage commaInNameMessage();
// The player's name holds a character that CP932 cannot hold.
LineupMessage unsavableNameMessage();
// The team's name holds a character that CP932 cannot hold.
LineupMessage unsavableTeamNameMessage();
// A team's (`team`) or a player's name holds a control character.
LineupMessage controlCharacterInNameMessage(bool team);
// A team's or a player's name is longer than `limit` bytes of CP932.
LineupMessage nameTooLongMessage(bool team, size_t limit);
// A team's name begins with a blank, which a reading drops.
LineupMessage leadingBlankInTeamNameMessage();
// A player's name is empty, which a reading takes for "xxx".
LineupMessage emptyNameMessage();
// Sending a player to the bench would need a 31st row.
LineupMessage tableFullMessage();

// The labels of the player settings dialog's fields (statics of template 176).
const std::string& orderLabel();     // "打順"
const std::string& positionLabel();  // "守備位置"
const std::string& nameLabel();      // "名前"
const std::string& numberLabel();    // "背番号"

}  // namespace nubara
