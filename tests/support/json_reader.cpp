/*
 * Turns JSON text into a tree of JsonValue by recursive descent. One cursor moves forward over the
 * text: the value reader looks at the next character and hands over to the object, array, string,
 * word or number reader, and the first two call it again for what they contain. Failure travels up
 * as false, and parseJson then drops the partly built tree and returns a null value.
 */
#include "json_reader.h"

#include <cstdlib>

namespace nubara::testing {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // Expects `out` to be freshly constructed: the null branch writes nothing and the false branch
  // sets only the kind, both relying on JsonValue's defaults. What matches no other form is tried
  // as a number, which fails if no digits can be read.
  bool value(JsonValue& out) {
    skipSpace();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') return object(out);
    if (c == '[') return array(out);
    if (c == '"') {
      out.kind = JsonValue::Kind::String;
      return string(out.text);
    }
    if (word("true")) {
      out.kind = JsonValue::Kind::Bool;
      out.boolean = true;
      return true;
    }
    if (word("false")) {
      out.kind = JsonValue::Kind::Bool;
      return true;
    }
    if (word("null")) return true;
    return number(out);
  }

  bool atEnd() {
    skipSpace();
    return at_ == text_.size();
  }

 private:
  void skipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  // Skips whitespace, then consumes `c` only on a match, so callers use it both to demand a
  // character and to test for an optional one.
  bool expect(char c) {
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool number(JsonValue& out) {
    // strtod needs a terminated string, which a string_view does not promise, hence the copy. The
    // cursor then moves by what strtod consumed: 4 for "12.5,".
    const std::string rest(text_.substr(at_, 64));
    char* end = nullptr;
    out.number = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return false;
    at_ += static_cast<size_t>(end - rest.c_str());
    out.kind = JsonValue::Kind::Number;
    return true;
  }
  // Writes one code point as one to four bytes; 0xE9, for example, becomes 0xC3 0xA9.
  void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  bool hex4(unsigned& code) {
    if (at_ + 4 > text_.size()) return false;
    code =
        static_cast<unsigned>(std::strtoul(std::string(text_.substr(at_, 4)).c_str(), nullptr, 16));
    at_ += 4;
    return true;
  }
  bool string(std::string& out) {
    if (!expect('"')) return false;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char e = text_[at_++];
      switch (e) {
        case 'n':
          out.push_back('\n');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'u': {
          unsigned code = 0;
          if (!hex4(code)) return false;
          if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_, 2) == "\\u") {
            at_ += 2;
            unsigned low = 0;
            if (!hex4(low)) return false;
            // Joins a surrogate pair: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, code);
          break;
        }
        // Covers the quote, backslash and slash, which stand for themselves.
        default:
          out.push_back(e);
          break;
      }
    }
    return false;
  }
  bool array(JsonValue& out) {
    out.kind = JsonValue::Kind::Array;
    // Cannot fail, as value() has already seen the bracket. The empty array is handled before the
    // loop, which requires an element after each comma, so "[1,]" is refused.
    expect('[');
    if (expect(']')) return true;
    do {
      out.items.emplace_back();
      if (!value(out.items.back())) return false;
    } while (expect(','));
    return expect(']');
  }
  bool object(JsonValue& out) {
    out.kind = JsonValue::Kind::Object;
    expect('{');
    if (expect('}')) return true;
    do {
      skipSpace();
      std::string key;
      if (!string(key) || !expect(':')) return false;
      if (!value(out.members[key])) return false;
    } while (expect(','));
    return expect('}');
  }

  std::string_view text_;
  // Never passes text_.size(); substr would throw beyond it.
  size_t at_ = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
  // Shared by every failed lookup, so the reference stays valid and chained lookups through absent
  // keys end in null.
  static const JsonValue kNull;
  const auto found = members.find(key);
  return found == members.end() ? kNull : found->second;
}

JsonValue parseJson(std::string_view text) {
  Parser parser(text);
  JsonValue value;
  // The atEnd() check refuses text left after the first value, such as "1 2".
  if (!parser.value(value) || !parser.atEnd()) return JsonValue();
  return value;
}

}  // namespace nubara::testing
