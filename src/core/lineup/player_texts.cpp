/*
 * Checks and converts what is typed into the player settings fields. refusePlayerTexts measures
 * the digit fields against textLimit and tests a changed name; typedName and leadingDecimal then
 * turn accepted texts into row values. Lengths count characters, not bytes.
 */
#include "lineup/player_texts.h"

#include <limits>

#include "text/cp932.h"

namespace nubara {
namespace {

bool tooLong(const std::string& text, PlayerTextField field) {
  return characterCount(text) > textLimit(field);
}

PlayerRefusal tooLongRefusal(PlayerTextField field, const std::string& label) {
  return {field, tooLongMessage(label, textLimit(field))};
}

}  // namespace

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
  // The name has no limit, so the largest value stands for it.
  return std::numeric_limits<int32_t>::max();
}

int32_t characterCount(std::string_view utf8) {
  int32_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "打順" has six bytes and counts
  // as 2.
  for (unsigned char byte : utf8)
    if ((byte & 0xC0) != 0x80) ++count;
  return count;
}

std::optional<std::string> typedDigits(std::string_view keys, int32_t limit) {
  std::string text;
  for (char key : keys) {
    if (key < '0' || key > '9') return std::nullopt;
    // Keys past the limit are dropped but still checked: with limit 2, "123" gives "12" and "12x"
    // gives nullopt.
    if (static_cast<int32_t>(text.size()) < limit) text += key;
  }
  return text;
}

std::optional<PlayerRefusal> refusePlayerTexts(const PlayerTexts& filled,
                                               const PlayerTexts& typed) {
  if (tooLong(typed.position, PlayerTextField::Position))
    return tooLongRefusal(PlayerTextField::Position, positionLabel());
  // An unchanged name skips both checks, so a name already holding a comma does not block OK.
  if (typed.name != filled.name) {
    if (typed.name.find(',') != std::string::npos)
      return PlayerRefusal{PlayerTextField::Name, commaInNameMessage()};
    if (!utf8ToCp932Exactly(typed.name))
      return PlayerRefusal{PlayerTextField::Name, unsavableNameMessage()};
  }
  if (tooLong(typed.number, PlayerTextField::Number))
    return tooLongRefusal(PlayerTextField::Number, numberLabel());
  if (tooLong(typed.order, PlayerTextField::Order))
    return tooLongRefusal(PlayerTextField::Order, orderLabel());
  return std::nullopt;
}

std::optional<std::string> typedName(const std::string& filledCp932, const std::string& typedUtf8) {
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
    // Stops long before int64_t could overflow. The extra 1 lets 2147483648 through, which
    // "-2147483648" needs before the sign is applied.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace nubara
