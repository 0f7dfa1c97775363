#pragma once

// The texts of the player settings dialog: what its four fields hold, how a
// digits-only field takes what is typed, and when OK is refused. The dialog
// holds only texts; the lineup table reads them into a row.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lineup/lineup_texts.h"

namespace nubara {

// The four fields (edits 1071, 1072, 1073, 1074) as UTF-8 texts.
struct PlayerTexts {
  std::string order;     // 1071, digits only, 2 characters
  std::string position;  // 1072, digits only, 2 characters
  std::string name;      // 1073, no limit
  std::string number;    // 1074, digits only, 3 characters

  bool operator==(const PlayerTexts&) const = default;
};

enum class PlayerTextField { Order, Position, Name, Number };

inline constexpr int32_t kOrderTextLimit = 2;
inline constexpr int32_t kPositionTextLimit = 2;
inline constexpr int32_t kNumberTextLimit = 3;

// The number of characters a digits-only field takes.
int32_t textLimit(PlayerTextField field);

// The number of characters of a UTF-8 text.
int32_t characterCount(std::string_view utf8);

// What a digits-only field of `limit` characters holds after a person clears
// it and types `keys`: the keys beyond the limit are refused. Nullopt when a
// key is not a digit 0-9, which such a field does not take.
std::optional<std::string> typedDigits(std::string_view keys, int32_t limit);

// Whether a digits-only field of `limit` characters takes a change of its
// text from `before` to `after`: what the change puts in (what lies between
// the common beginning and the common end of the two texts) must be digits
// 0-9, and the text no longer than the limit. A change that puts nothing in
// (a deletion) is always taken, so a filled text longer than the limit
// stays until it is shortened. The texts are UTF-16, as a window's edit
// holds them, and the limit counts their code units.
bool digitsFieldTakes(std::u16string_view before, std::u16string_view after, int32_t limit);

// The most CP932 bytes a team or player name may hold: what a reading of
// the game file gives back whole of a team name (it keeps 255 bytes of a
// longer one). Player names, which it reads whole, are held to the same.
inline constexpr size_t kMaxNameBytes = 255;

enum class NameKind { Team, Player };

// Why a name typed (UTF-8) cannot be saved and read back as it is, or
// nullopt: a control character (NUL, tab, line ends, DEL, U+0080-U+009F),
// for a player a ',' (it would split the roster line) or no name at all
// (read back as "xxx"), a character CP932 cannot hold, more than
// kMaxNameBytes bytes in CP932, or for a team a leading blank (dropped on
// reading). The message says the rule and, for the length, the limit.
std::optional<LineupMessage> refuseName(NameKind kind, std::string_view typed);

// Why OK is refused, with the field that takes the focus.
struct PlayerRefusal {
  PlayerTextField field;
  LineupMessage message;
};

// The check of OK, field by field in the order the dialog takes them back
// (position, name, number, batting order): a text longer than its field
// takes (only a filled text can be), a changed name that refuseName
// refuses, or an empty name, changed or not, with a number of 0 or more
// (the row reaches a member). `filled` are the texts the dialog was opened
// with. Nullopt: OK closes the dialog.
std::optional<PlayerRefusal> refusePlayerTexts(const PlayerTexts& filled, const PlayerTexts& typed);

// The CP932 name a row takes from the name field: its own bytes when the text
// was not changed (so a name the file held is kept byte for byte), else the
// typed text; nullopt when that text cannot be held in CP932.
std::optional<std::string> typedName(const std::string& filledCp932, const std::string& typedUtf8);

// A text read as a decimal integer from its leading digits, after an
// optional '-': "" and "x" give 0, "-1" gives -1, "12a" 12. Saturates at the
// 32-bit range.
int32_t leadingDecimal(std::string_view text);

}  // namespace nubara
