#pragma once

// The program's fixed texts, written in UTF-8 and made CP932 bytes while the
// program is compiled: showing or writing them opens no converter (opening
// the first one loads the converter's module, a tenth of a millisecond, and
// every thread that converts opens one of its own). Only the characters of
// kFixedTextCharacters can be written so; a text with any other fails to
// compile until it is added there. The tests hold every entry to the
// converter's own answer, which makes each text what utf8ToCp932() gives.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace nubara {

// A character of the fixed texts and its CP932 code: one byte below 0x100,
// else the lead byte times 256 plus the trail byte.
struct FixedTextCharacter {
  char32_t character;
  uint16_t code;
};

// In the order of the characters, each once.
inline constexpr FixedTextCharacter kFixedTextCharacters[] = {
    {U'　', 0x8140}, {U'、', 0x8141}, {U'。', 0x8142}, {U'「', 0x8175}, {U'」', 0x8176},
    {U'あ', 0x82A0}, {U'い', 0x82A2}, {U'え', 0x82A6}, {U'が', 0x82AA}, {U'き', 0x82AB},
    {U'ぎ', 0x82AC}, {U'く', 0x82AD}, {U'け', 0x82AF}, {U'げ', 0x82B0}, {U'こ', 0x82B1},
    {U'さ', 0x82B3}, {U'し', 0x82B5}, {U'す', 0x82B7}, {U'せ', 0x82B9}, {U'た', 0x82BD},
    {U'だ', 0x82BE}, {U'っ', 0x82C1}, {U'て', 0x82C4}, {U'で', 0x82C5}, {U'な', 0x82C8},
    {U'に', 0x82C9}, {U'の', 0x82CC}, {U'は', 0x82CD}, {U'へ', 0x82D6}, {U'ま', 0x82DC},
    {U'め', 0x82DF}, {U'り', 0x82E8}, {U'る', 0x82E9}, {U'れ', 0x82EA}, {U'を', 0x82F0},
    {U'ん', 0x82F1}, {U'ァ', 0x8340}, {U'ア', 0x8341}, {U'イ', 0x8343}, {U'ウ', 0x8345},
    {U'エ', 0x8347}, {U'カ', 0x834A}, {U'キ', 0x834C}, {U'ク', 0x834E}, {U'グ', 0x834F},
    {U'ゲ', 0x8351}, {U'サ', 0x8354}, {U'シ', 0x8356}, {U'ス', 0x8358}, {U'セ', 0x835A},
    {U'タ', 0x835E}, {U'ダ', 0x835F}, {U'チ', 0x8360}, {U'ッ', 0x8362}, {U'ト', 0x8367},
    {U'ド', 0x8368}, {U'ニ', 0x836A}, {U'バ', 0x836F}, {U'パ', 0x8370}, {U'ヒ', 0x8371},
    {U'ピ', 0x8373}, {U'フ', 0x8374}, {U'ブ', 0x8375}, {U'プ', 0x8376}, {U'ベ', 0x8378},
    {U'ボ', 0x837B}, {U'ム', 0x8380}, {U'メ', 0x8381}, {U'ャ', 0x8383}, {U'ョ', 0x8387},
    {U'ラ', 0x8389}, {U'リ', 0x838A}, {U'ル', 0x838B}, {U'レ', 0x838C}, {U'ン', 0x8393},
    {U'・', 0x8145}, {U'ー', 0x815B}, {U'三', 0x8E4F}, {U'二', 0x93F1}, {U'交', 0x8CF0},
    {U'代', 0x91E3}, {U'以', 0x88C8}, {U'会', 0x89EF}, {U'位', 0x88CA}, {U'併', 0x95B9},
    {U'使', 0x8E67}, {U'保', 0x95DB}, {U'備', 0x94F5}, {U'先', 0x90E6}, {U'入', 0x93FC},
    {U'内', 0x93E0}, {U'出', 0x8F6F}, {U'分', 0x95AA}, {U'切', 0x90D8}, {U'前', 0x914F},
    {U'力', 0x97CD}, {U'区', 0x8BE6}, {U'号', 0x8D86}, {U'合', 0x8D87}, {U'名', 0x96BC},
    {U'四', 0x8E6C}, {U'回', 0x89F1}, {U'塁', 0x97DB}, {U'壊', 0x89F3}, {U'失', 0x8EB8},
    {U'奪', 0x9244}, {U'妨', 0x9657}, {U'字', 0x8E9A}, {U'存', 0x91B6}, {U'守', 0x8EE7},
    {U'安', 0x88C0}, {U'害', 0x8A51}, {U'席', 0x90C8}, {U'年', 0x944E}, {U'憤', 0x95AE},
    {U'成', 0x90AC}, {U'手', 0x8EE8}, {U'打', 0x91C5}, {U'投', 0x938A}, {U'振', 0x9055},
    {U'捕', 0x95DF}, {U'控', 0x8D54}, {U'撃', 0x8C82}, {U'攻', 0x8D55}, {U'数', 0x9094},
    {U'文', 0x95B6}, {U'日', 0x93FA}, {U'時', 0x8E9E}, {U'暴', 0x965C}, {U'替', 0x91D6},
    {U'月', 0x8C8E}, {U'本', 0x967B}, {U'果', 0x89CA}, {U'機', 0x8B40}, {U'死', 0x8E80},
    {U'殺', 0x8E45}, {U'点', 0x935F}, {U'犠', 0x8B5D}, {U'球', 0x8B85}, {U'番', 0x94D4},
    {U'盗', 0x9390}, {U'結', 0x8C8B}, {U'績', 0x90D1}, {U'置', 0x9275}, {U'背', 0x9477},
    {U'自', 0x8EA9}, {U'行', 0x8D73}, {U'表', 0x955C}, {U'被', 0x94ED}, {U'裏', 0x97A0},
    {U'計', 0x8C76}, {U'試', 0x8E8E}, {U'責', 0x90D3}, {U'走', 0x9196}, {U'逃', 0x93A6},
    {U'進', 0x9069}, {U'逸', 0x88ED}, {U'選', 0x9149}, {U'重', 0x8F64}, {U'野', 0x96EC},
    {U'長', 0x92B7}, {U'順', 0x8F87}, {U'（', 0x8169}, {U'）', 0x816A}, {U'１', 0x8250},
    {U'２', 0x8251}, {U'３', 0x8252},
};

static_assert(
    [] {
      for (size_t i = 1; i < std::size(kFixedTextCharacters); ++i)
        if (!(kFixedTextCharacters[i - 1].character < kFixedTextCharacters[i].character))
          return false;
      return true;
    }(),
    "kFixedTextCharacters must be in the order of the characters, each once");

// The CP932 bytes of a fixed text, with room for `Room` of them (the UTF-8
// text's bytes always suffice: no character takes more bytes in CP932).
template <size_t Room>
struct FixedText {
  char bytes[Room] = {};
  size_t size = 0;

  constexpr std::string_view view() const { return {bytes, size}; }
  operator std::string() const { return std::string(view()); }
};

namespace fixed_text_detail {

// Not constexpr: reaching it while compiling names the fault in the error.
inline void characterNotInKFixedTextCharacters() {}
inline void notUtf8() {}

// constexpr, not consteval: clang 14 refuses a consteval call with an
// argument that is not constant inside cp932Text(), which is consteval itself.
constexpr uint16_t codeOf(char32_t character) {
  const auto* end = std::end(kFixedTextCharacters);
  const auto* found = std::lower_bound(
      std::begin(kFixedTextCharacters), end, character,
      [](const FixedTextCharacter& entry, char32_t c) { return entry.character < c; });
  if (found == end || found->character != character) characterNotInKFixedTextCharacters();
  return found->code;
}

}  // namespace fixed_text_detail

// cp932Text("打撃成績"): the text's CP932 bytes, made while compiling. ASCII
// stays as it is.
template <size_t Room = 0, size_t N>
consteval FixedText<(Room > N ? Room : N)> cp932Text(const char (&utf8)[N]) {
  FixedText<(Room > N ? Room : N)> text;
  for (size_t i = 0; i + 1 < N;) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      text.bytes[text.size++] = static_cast<char>(byte);
      ++i;
      continue;
    }
    // Two to four bytes: a lead byte of 110xxxxx, 1110xxxx or 11110xxx.
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length >= N) fixed_text_detail::notUtf8();
    char32_t character = byte & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) fixed_text_detail::notUtf8();
      character = character << 6 | (next & 0x3F);
    }
    i += length;
    const uint16_t code = fixed_text_detail::codeOf(character);
    if (code > 0xFF) text.bytes[text.size++] = static_cast<char>(code >> 8);
    text.bytes[text.size++] = static_cast<char>(code & 0xFF);
  }
  return text;
}

}  // namespace nubara
