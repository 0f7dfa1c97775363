/*
 * Runs an edit script by cutting its text into lines, splitting each line into a command word and
 * its arguments, and calling the function that a table pairs with the word. The commands share one
 * EditContext, which holds the session they act on and the dialog that is open, if there is one.
 * While a dialog is open only its own table is searched; otherwise the tables of the windows are.
 * The first status that is not ok ends the run and comes back with the script's name and the line
 * number; what earlier lines did to the session is not taken back here.
 */
#include "edit_script.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "edit_check.h"
#include "edit_correction.h"
#include "edit_lineup.h"
#include "session/game_time.h"
#include "view/line_score.h"

namespace nubara::report {
namespace {

// The tables of every window, searched in order.
std::array<std::span<const EditCommand>, 3> commandTables() {
  return {viewerCommands(), correctionCommands(), lineupCommands()};
}

// Compares the whole word, case included. The result points into the table's own storage and is
// null when no entry matches, which the caller turns into its error.
const EditCommand* findCommand(std::span<const EditCommand> table, std::string_view name) {
  for (const EditCommand& command : table)
    if (command.name == name) return &command;
  return nullptr;
}

Status fail(std::string reason) { return Status::Error(std::move(reason)); }

Status runPlay(EditContext& context, std::string_view arguments) {
  int32_t index = 0;
  if (!parseDecimal(arguments, index)) return fail("play needs a play index");
  if (!context.session.showPlay(index)) return fail("no such play: " + echoed(arguments));
  return Status::Ok();
}

Status runNext(EditContext& context, std::string_view arguments) {
  if (Status status = noArguments(arguments); !status.ok()) return status;
  context.session.nextPlay();  // at the last play the button does nothing
  return Status::Ok();
}

// As with `next`, whether the session moved is not looked at, so the line succeeds either way.
Status runPrev(EditContext& context, std::string_view arguments) {
  if (Status status = noArguments(arguments); !status.ok()) return status;
  context.session.prevPlay();
  return Status::Ok();
}

Status runHalf(EditContext& context, std::string_view arguments) {
  int32_t halfInning = 0;
  if (!parseDecimal(arguments, halfInning)) return fail("half needs a half-inning");
  // Checked here so that the session is only asked for a cell of the line score. The message
  // spells the range out, so it has to change together with kLineScoreCells.
  if (halfInning < 0 || halfInning >= kLineScoreCells)
    return fail("no half-inning button " + std::string(arguments) + " (0 to 17)");
  context.session.jumpToHalfInning(halfInning);  // a half-inning without plays moves nothing
  return Status::Ok();
}

// Reads exactly `digits` decimal digits.
bool fixedDigits(std::string_view text, size_t digits, int32_t& value) {
  // The exact length also bounds the sum: the callers here ask for at most 4 digits, so it stays
  // within 9999. On failure `value` may hold a partly read number.
  if (text.size() != digits) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// "YYYY-MM-DD HH:MM[:SS]" read as written, valid or not; seconds not given
// are nullopt.
bool parseMoment(std::string_view text, CalendarDate& date, TimeOfDay& time,
                 std::optional<int32_t>& seconds) {
  // The length comes first because the fixed positions below rely on it. "2024-05-03 18:30" has 16
  // characters, with the month at 5, the day at 8, the hour at 11 and the minute at 14; ":SS"
  // makes it 19.
  if (text.size() != 16 && text.size() != 19) return false;
  if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') return false;
  if (!fixedDigits(text.substr(0, 4), 4, date.year) ||
      !fixedDigits(text.substr(5, 2), 2, date.month) ||
      !fixedDigits(text.substr(8, 2), 2, date.day) ||
      !fixedDigits(text.substr(11, 2), 2, time.hour) ||
      !fixedDigits(text.substr(14, 2), 2, time.minute))
    return false;
  seconds.reset();
  if (text.size() == 19) {
    int32_t value = 0;
    if (text[16] != ':' || !fixedDigits(text.substr(17, 2), 2, value)) return false;
    seconds = value;
  }
  return true;
}

// The date and time pickers, set from the game time and then to the given
// moment, and 日時セット.
Status runGameTime(EditContext& context, std::string_view arguments) {
  CalendarDate date;
  TimeOfDay time;
  std::optional<int32_t> seconds;
  if (!parseMoment(arguments, date, time, seconds))
    return fail("gametime needs a date and time as YYYY-MM-DD HH:MM[:SS]");
  // Seconds not given are the old game time's, a valid second either way.
  time.second = seconds.value_or(0);
  // Judged before the game's own time is read, with 0 standing in for seconds not given, so an
  // impossible moment is reported first. NotOffered is held back until the old time has been read.
  const MomentFault fault = momentFault(date, time);
  if (fault == MomentFault::NoSuchMoment)
    return fail("no such date and time: " + std::string(arguments));
  const auto old = localDateTime(context.session.game().gameTime);
  if (!old) return fail("the game time cannot be shown in the pickers");
  // With an old time of 18:30:45, "2024-05-03 19:00" becomes 19:00:45, while "2024-05-03 19:00:00"
  // sets the seconds to 0.
  time.second = seconds ? *seconds : old->time.second;
  if (fault == MomentFault::NotOffered)
    return fail("the date picker does not offer " + std::string(arguments, 0, 10));
  if (context.session.pickGameTime(date, time) != PickOutcome::Applied)
    return fail("a game time cannot hold " + std::string(arguments));
  return Status::Ok();
}

// Unlike a `next` that cannot move, an undo without anything to take back fails and so stops the
// script.
Status runUndo(EditContext& context, std::string_view arguments) {
  if (Status status = noArguments(arguments); !status.ok()) return status;
  if (!context.session.undo()) return fail("nothing to undo");
  return Status::Ok();
}

Status runRedo(EditContext& context, std::string_view arguments) {
  if (Status status = noArguments(arguments); !status.ok()) return status;
  if (!context.session.redo()) return fail("nothing to redo");
  return Status::Ok();
}

constexpr EditCommand kViewerCommands[] = {
    {"play", runPlay},         {"next", runNext}, {"prev", runPrev}, {"half", runHalf},
    {"gametime", runGameTime}, {"undo", runUndo}, {"redo", runRedo}, {"check", runCheckLine},
};

// One line: the command word, then the rest after one blank.
Status runLine(EditContext& context, std::string_view line) {
  // Only the first blank splits: "half 4" gives "half" and "4", and a second blank would stay at
  // the front of the arguments. Without a blank, substr() up to npos takes the whole line as the
  // word.
  const size_t blank = line.find(' ');
  const std::string_view name = line.substr(0, blank);
  const std::string_view arguments =
      blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  // An open dialog hides the tables of the windows: a word it does not have fails here instead of
  // being looked up there.
  if (context.dialog) {
    const EditCommand* command = findCommand(context.dialog->commands(), name);
    if (!command)
      return fail("'" + echoed(name) + "' cannot be done while " +
                  std::string(context.dialog->name()) + " is open");
    return command->run(context, arguments);
  }
  for (std::span<const EditCommand> table : commandTables())
    if (const EditCommand* command = findCommand(table, name))
      return command->run(context, arguments);
  return fail("unknown command '" + echoed(name) + "'");
}

}  // namespace

// The table has static storage, so the span stays valid after the call.
std::span<const EditCommand> viewerCommands() { return kViewerCommands; }

Status runEditScript(std::string_view script, std::string_view scriptName, GameSession& session) {
  // One context serves the whole script, which is how a dialog opened by one line is still there
  // for the next.
  EditContext context{session, nullptr};
  const auto failure = [&](int32_t line, std::string_view reason) {
    // A message a command made from a long line is cut as echoed() cuts.
    const std::string shown = reason.size() > kLongestReason ? echoed(reason) : std::string(reason);
    return Status::Error(std::string(scriptName) + ": line " + std::to_string(line) + ": " + shown);
  };
  int32_t lineNumber = 0;
  // Editors on Windows often begin a UTF-8 file with a byte order mark.
  size_t position = script.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (position < script.size()) {
    const size_t lf = script.find('\n', position);
    std::string_view line =
        script.substr(position, lf == std::string_view::npos ? lf : lf - position);
    // A last line without a line feed sets the position to the end, which finishes the loop.
    position = lf == std::string_view::npos ? script.size() : lf + 1;
    // Counted before blank lines and comments are skipped, so that the number matches what an
    // editor shows.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The blank test must come first, since front() needs a line that is not empty. A '#' counts
    // only as the very first character; after a blank, the line is run as a command.
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') continue;
    Status status = Status::Ok();
    try {
      status = runLine(context, line);
    } catch (const std::bad_alloc&) {
      // Out of memory within a line: the line is named all the same.
      status = Status::Error(std::strerror(ENOMEM));
    }
    if (!status.ok()) return failure(lineNumber, status.message());
  }
  if (context.dialog) {
    return failure(lineNumber, std::string(context.dialog->name()) + " is still open at the end");
  }
  return Status::Ok();
}

}  // namespace nubara::report
