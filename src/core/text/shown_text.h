#pragma once

// What a window is given of a text: a name can be megabytes long, and laying
// out such a text costs the toolkit about a second per megabyte, while no
// window shows more than a few hundred characters of one line. The windows
// show the start of a long text and keep the whole text in the game.

#include <cstddef>
#include <string>
#include <string_view>

namespace nubara {

enum class TextEncoding { Cp932, Utf8 };

// More characters than the widest window shows of one line (a maximised
// statistics window at its narrowest characters), and few enough to lay out
// at once.
inline constexpr size_t kShownTextCharacters = 400;

// The length in bytes of the start of `text` that holds at most `characters`
// characters of `encoding`; never ends inside a character. In CP932 a lead
// byte takes the byte after it; in UTF-8 a lead byte takes up to the
// continuation bytes its form asks for, and every other byte (a stray
// continuation byte, an invalid byte) counts as a character of its own, so
// the length is at most 2 (CP932) or 4 (UTF-8) bytes per character.
size_t shownTextLength(std::string_view text, TextEncoding encoding,
                       size_t characters = kShownTextCharacters);

// `text` as a window shows it: whole when it has at most `characters`
// characters, otherwise its first `characters` characters followed by "…"
// in the same encoding.
std::string shownText(std::string_view text, TextEncoding encoding,
                      size_t characters = kShownTextCharacters);

}  // namespace nubara
