/*
 * Checks and converts the texts of the player settings dialog. While a person types,
 * digitsFieldTakes judges each change of a digits-only field, and typedDigits runs a whole string
 * of keys through that same rule. On OK, refusePlayerTexts returns the first refusal it finds,
 * using refuseName for a changed name. Afterwards typedName and leadingDecimal turn accepted texts
 * into a row's bytes and numbers. Nothing here keeps state between calls.
 */
#include "lineup/player_texts.h"

#include <limits>
#include <utility>

#include "text/cp932.h"

namespace nubara {
namespace {

bool tooLong(const std::string& text, PlayerTextField field) {
  return characterCount(text) > textLimit(field);
}

PlayerRefusal tooLongRefusal(PlayerTextField field, const std::string& label) {
  return {field, tooLongMessage(label, textLimit(field))};
}

// Whether a UTF-8 text holds a control character: C0 (NUL included), DEL,
// or C1 (U+0080-U+009F, the bytes C2 80 to C2 9F).
bool holdsControlCharacter(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // The second byte counts only after C2, since 80 to 9F also occur inside ordinary characters:
    // "あ" is E3 81 82 and must pass.
    if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(utf8[i + 1]) <= 0x9F)
      return true;
  }
  return false;
}

}  // namespace

std::optional<LineupMessage> refuseName(NameKind kind, std::string_view typed) {
  const bool team = kind == NameKind::Team;
  if (holdsControlCharacter(typed)) return controlCharacterInNameMessage(team);
  if (!team && typed.find(',') != std::string_view::npos) return commaInNameMessage();
  if (!team && typed.empty()) return emptyNameMessage();
  const std::optional<std::string> bytes = utf8ToCp932Exactly(typed);
  if (!bytes) return team ? unsavableTeamNameMessage() : unsavableNameMessage();
  // The limit applies to the converted bytes, not the UTF-8 ones: 127 full-width characters make
  // 254 bytes and fit, 128 make 256 and are refused.
  if (bytes->size() > kMaxNameBytes) return nameTooLongMessage(team, kMaxNameBytes);
  if (team && typed.front() == ' ') return leadingBlankInTeamNameMessage();
  return std::nullopt;
}

int32_t textLimit(PlayerTextField field) {
  switch (field) {
    case PlayerTextField::Order:
      return kOrderTextLimit;
    case PlayerTextField::Position:
      return kPositionTextLimit;
    case PlayerTextField::Number:
      return kNumberTextLimit;
    case PlayerTextField::Name:
      break;
  }
  // A name has no character limit, so the largest value keeps tooLong from ever refusing one.
  return std::numeric_limits<int32_t>::max();
}

int32_t characterCount(std::string_view utf8) {
  int32_t count = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so each character counts once: "4番"
  // is four bytes but two characters.
  for (unsigned char byte : utf8)
    if ((byte & 0xC0) != 0x80) ++count;
  return count;
}

std::optional<std::string> typedDigits(std::string_view keys, int32_t limit) {
  std::u16string text;
  for (char key : keys) {
    if (key < '0' || key > '9') return std::nullopt;
    std::u16string typed = text + static_cast<char16_t>(key);
    // A refused key leaves the text alone and the loop goes on: "1234" with limit 3 gives "123",
    // yet a non-digit after that still gives nullopt.
    if (digitsFieldTakes(text, typed, limit)) text = std::move(typed);
  }
  return std::string(text.begin(), text.end());  // digits only: one byte each
}

bool digitsFieldTakes(std::u16string_view before, std::u16string_view after, int32_t limit) {
  size_t prefix = 0;
  while (prefix < after.size() && prefix < before.size() && after[prefix] == before[prefix])
    ++prefix;
  size_t suffix = 0;
  // The suffix may use only what the prefix left, or repeated digits would be counted twice. From
  // "11" to "111" the prefix is 2 and the suffix 0, which leaves one "1" as inserted.
  while (suffix < after.size() - prefix && suffix < before.size() - prefix &&
         after[after.size() - 1 - suffix] == before[before.size() - 1 - suffix])
    ++suffix;
  const std::u16string_view inserted = after.substr(prefix, after.size() - prefix - suffix);
  if (inserted.empty()) return true;
  for (char16_t c : inserted)
    if (c < u'0' || c > u'9') return false;
  // The limit is for the whole new text, so replacing a digit in "1234" is refused at limit 3. A
  // negative limit is tested first because the cast would make it huge.
  return limit >= 0 && after.size() <= static_cast<size_t>(limit);
}

std::optional<PlayerRefusal> refusePlayerTexts(const PlayerTexts& filled,
                                               const PlayerTexts& typed) {
  if (tooLong(typed.position, PlayerTextField::Position))
    return tooLongRefusal(PlayerTextField::Position, positionLabel());
  // An unchanged name skips refuseName, so a name from the file does not block edits to other
  // fields. In the branch below, a cleared number reads as 0 and so still refuses an empty name,
  // while "-1" lets it pass.
  if (typed.name != filled.name) {
    if (auto message = refuseName(NameKind::Player, typed.name))
      return PlayerRefusal{PlayerTextField::Name, std::move(*message)};
  } else if (typed.name.empty() && leadingDecimal(typed.number) >= 0) {
    // A row with a number reaches a member, whom an empty name would leave
    // named xxx once the file is read again.
    return PlayerRefusal{PlayerTextField::Name, emptyNameMessage()};
  }
  if (tooLong(typed.number, PlayerTextField::Number))
    return tooLongRefusal(PlayerTextField::Number, numberLabel());
  if (tooLong(typed.order, PlayerTextField::Order))
    return tooLongRefusal(PlayerTextField::Order, orderLabel());
  return std::nullopt;
}

std::optional<std::string> typedName(const std::string& filledCp932, const std::string& typedUtf8) {
  // Some characters have more than one CP932 code, so converting an untouched name back could
  // change its bytes.
  if (typedUtf8 == cp932ToUtf8(filledCp932)) return filledCp932;
  return utf8ToCp932Exactly(typedUtf8);
}

int32_t leadingDecimal(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Stopping just past the 32-bit range keeps the 64-bit value from overflowing on long digit
    // runs. The extra 1 leaves room for -2147483648, while a positive 2147483648 is cut to
    // 2147483647 below.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace nubara
