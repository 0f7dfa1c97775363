#pragma once

// A small JSON reader for the tests' expected figures: objects, arrays,
// strings (with the escapes JSON has), numbers, true, false and null.
// Enough for files the tests trust; a malformed file gives a null value.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nubara::testing {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;

  bool isNull() const { return kind == Kind::Null; }
  // The member `key`, or a null value when there is none.
  const JsonValue& operator[](const std::string& key) const;
  int asInt() const { return static_cast<int>(number); }
};

// Parses `text`; a null value when it is not JSON.
JsonValue parseJson(std::string_view text);

}  // namespace nubara::testing
