#pragma once

// What every table of `nubara-report edit` commands is made of: a command,
// the dialog a line leaves open, what the lines work on, and the readers of
// a command's arguments that the tables share.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/status.h"
#include "session/game_session.h"

namespace nubara::report {

struct EditContext;

// One command of an edit script: the first word of its line, and what it
// does with the rest of the line (after one blank, verbatim, UTF-8). A
// failure says why in a few words; the runner adds the script and the line.
struct EditCommand {
  std::string_view name;
  Status (*run)(EditContext& context, std::string_view arguments);
};

// A dialog that a line opened and that later lines close: while it is open
// only its own commands can be carried out.
class OpenDialog {
 public:
  virtual ~OpenDialog() = default;
  // How the dialog is named in a message ("the lineup dialog").
  virtual std::string_view name() const = 0;
  virtual std::span<const EditCommand> commands() const = 0;
};

// What the lines of one script work on.
struct EditContext {
  GameSession& session;
  // The dialog a line left open, or null.
  std::unique_ptr<OpenDialog> dialog;
};

// Script text echoed in a message is cut after this many bytes, and a
// message longer than kLongestReason is cut so: a line of 100 MB is not
// printed whole.
inline constexpr size_t kEchoedBytes = 80;
inline constexpr size_t kLongestReason = 300;

// `text` as a message echoes it: whole up to kEchoedBytes, else cut there
// (at a UTF-8 character's start) and followed by "... (N bytes)".
std::string echoed(std::string_view text);

// Reads a whole decimal number: an optional '-' and at least one digit,
// nothing else, within 32 bits. Shared by every table of commands.
bool parseDecimal(std::string_view text, int32_t& value);

// A command's arguments that must be empty.
Status noArguments(std::string_view arguments);

}  // namespace nubara::report
