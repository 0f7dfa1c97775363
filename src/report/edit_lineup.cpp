/*
 * Plays the lineup dialog for a script. One command opens it for a team and leaves it in the
 * context; the commands of the open dialog then work on that object from line to line. Typed texts
 * and row edits gather in the dialog, and the session takes them over through finishLineup when ok
 * or cancel closes it. A line that fails leaves the dialog open.
 */
#include "edit_lineup.h"

#include <memory>
#include <optional>
#include <string>

#include "lineup/lineup_dialog_state.h"
#include "lineup/player_texts.h"
#include "text/cp932.h"

namespace nubara::report {
namespace {

Status fail(std::string reason) { return Status::Error(std::move(reason)); }

// The dialog's messages are CP932 while the script's messages are UTF-8, so both parts are
// converted.
std::string messageText(const LineupMessage& message) {
  return cp932ToUtf8(message.what) + " " + cp932ToUtf8(message.detail);
}

// Declared ahead because LineupDialog needs the table, while the table's functions need
// LineupDialog.
std::span<const EditCommand> lineupDialogCommands();

// The lineup dialog while a script has it open.
class LineupDialog : public OpenDialog {
 public:
  LineupDialog(const GameRecord& game, TeamSide side)
      : state(game, side), teamNameText(state.teamNameText()) {}

  std::string_view name() const override { return "the lineup dialog"; }
  std::span<const EditCommand> commands() const override { return lineupDialogCommands(); }

  // Must stay declared above teamNameText: members are initialised in declaration order, and the
  // constructor reads the team name from state.
  LineupDialogState state;
  std::string teamNameText;  // edit 1069, UTF-8
};

// Only the lineup dialog's lines reach its commands, so the open dialog is one.
LineupDialog& openDialog(EditContext& context) {
  return static_cast<LineupDialog&>(*context.dialog);
}

Status runLineup(EditContext& context, std::string_view arguments) {
  TeamSide side;
  if (arguments == "bef")
    side = TeamSide::Bef;
  else if (arguments == "aft")
    side = TeamSide::Aft;
  else
    return fail("lineup needs bef or aft");
  // The dialog is built from the game as the lines before have left it.
  context.dialog = std::make_unique<LineupDialog>(context.session.game(), side);
  return Status::Ok();
}

Status runTeamName(EditContext& context, std::string_view arguments) {
  // Not checked here: ok passes the text to refuseTeamName, so only the last teamname line before
  // it matters.
  openDialog(context).teamNameText = std::string(arguments);
  return Status::Ok();
}

// One `key=TEXT` field of a row line typed into the player settings dialog.
Status typeField(std::string_view key, std::string_view value, PlayerTexts& texts,
                 bool (&given)[3]) {
  // kKeys, kFields, targets and given share one index, so their order must stay the same.
  static constexpr std::string_view kKeys[3] = {"order", "position", "number"};
  static constexpr PlayerTextField kFields[3] = {PlayerTextField::Order, PlayerTextField::Position,
                                                 PlayerTextField::Number};
  std::string* const targets[3] = {&texts.order, &texts.position, &texts.number};
  for (size_t i = 0; i < 3; ++i) {
    if (key != kKeys[i]) continue;
    if (given[i]) return fail(std::string(key) + "= is given twice");
    given[i] = true;
    const std::optional<std::string> typed = typedDigits(value, textLimit(kFields[i]));
    if (!typed) return fail(std::string(key) + "= takes digits only: '" + std::string(value) + "'");
    *targets[i] = *typed;
    return Status::Ok();
  }
  return fail("unknown field '" + std::string(key) + "' (order=, position=, number=, name=)");
}

// A double-click on line S, the fields typed, OK, and Edit row.
Status runRow(EditContext& context, std::string_view arguments) {
  const size_t blank = arguments.find(' ');
  // Without a blank the length is npos and the whole text is the line index.
  const std::string_view lineText = arguments.substr(0, blank);
  std::string_view rest =
      blank == std::string_view::npos ? std::string_view() : arguments.substr(blank + 1);
  int32_t line = 0;
  if (!parseDecimal(lineText, line) || line < 0) return fail("row needs a line index (0 or more)");

  LineupTable& table = openDialog(context).state.table();
  const std::optional<PlayerTexts> filled = table.playerTexts(line);
  // Fields the line does not name keep the texts already there. For a line without texts, empty
  // ones stand in, so that mistakes in the fields are still reported before the command ends
  // without an edit.
  PlayerTexts typed = filled.value_or(PlayerTexts{});
  bool given[3] = {false, false, false};
  while (!rest.empty()) {
    if (rest.front() == ' ') {
      rest.remove_prefix(1);
      continue;
    }
    // Tested before the split at a blank, because a name may hold blanks: "order=3 name=A B" gives
    // order 3 and the name "A B". Nothing after name= is read as a field, so it has to come last.
    if (rest.substr(0, 5) == "name=") {
      typed.name = std::string(rest.substr(5));  // the rest of the line
      break;
    }
    const size_t end = rest.find(' ');
    const std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const size_t equals = field.find('=');
    if (equals == std::string_view::npos)
      return fail("row fields are key=TEXT: '" + std::string(field) + "'");
    if (Status status = typeField(field.substr(0, equals), field.substr(equals + 1), typed, given);
        !status.ok())
      return status;
  }
  if (!filled) return Status::Ok();  // a double-click on no line does nothing

  if (const auto refusal = refusePlayerTexts(*filled, typed))
    return fail("the player settings dialog refuses OK: " + messageText(refusal->message));
  if (table.editRow(line, typed) == LineupTable::RowEdit::TableFull)
    return fail("the lineup dialog refuses the edit: " + messageText(tableFullMessage()));
  return Status::Ok();
}

// OK: applyLineup, the refresh and the team button's caption, as one change.
Status runOk(EditContext& context, std::string_view arguments) {
  if (Status status = noArguments(arguments); !status.ok()) return status;
  LineupDialog& dialog = openDialog(context);
  // A refusal returns before confirm, so neither the state nor the session has been changed by
  // this line.
  if (const auto refusal = dialog.state.refuseTeamName(dialog.teamNameText))
    return fail("the lineup dialog refuses OK: " + messageText(*refusal));
  dialog.state.confirm(dialog.teamNameText);
  context.session.finishLineup(dialog.state);
  // Comes last, since it destroys the object that dialog refers to.
  context.dialog.reset();
  return Status::Ok();
}

// Cancel: only the fill's bench normalisation stays.
Status runCancel(EditContext& context, std::string_view arguments) {
  if (Status status = noArguments(arguments); !status.ok()) return status;
  // The state is handed over without confirm, so the typed team name is not passed on.
  context.session.finishLineup(openDialog(context).state);
  context.dialog.reset();
  return Status::Ok();
}

constexpr EditCommand kLineupCommands[] = {{"lineup", runLineup}};

// The lineup command is not among these, so a second dialog cannot be opened over an open one.
constexpr EditCommand kLineupDialogCommands[] = {
    {"teamname", runTeamName},
    {"row", runRow},
    {"ok", runOk},
    {"cancel", runCancel},
};

std::span<const EditCommand> lineupDialogCommands() { return kLineupDialogCommands; }

}  // namespace

std::span<const EditCommand> lineupCommands() { return kLineupCommands; }

}  // namespace nubara::report
