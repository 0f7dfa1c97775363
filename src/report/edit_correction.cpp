/*
 * Turns the KEY=VALUE words of a correction line into selected rows and has the session run the
 * play edit with them. A line first passes the session's refusal test, then a form is filled from
 * the current play, and pickAll changes a copy of the form's selection word by word. The session
 * runs the edit only once every word has been accepted, so a bad word fails the line with the play
 * not yet edited. Deleting takes no words and needs no form.
 */
#include "edit_correction.h"

#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "correction/play_edit_choices.h"
#include "correction/play_edit_form.h"
#include "correction/play_list_edits.h"

namespace nubara::report {
namespace {

Status fail(std::string reason) { return Status::Error(std::move(reason)); }

// How a key's value picks a row.
enum class Pick {
  Data,    // the first row whose data is the number
  Index,   // the row of that index
  Runner,  // as Data, or "none" for the なし row
  Flag,    // as Data, the number also in 0x hex
};

struct Key {
  std::string_view name;
  EditList list;
  Pick pick;
};

// pickAll looks a word's key up here, and the entry says both which list it changes and how its
// value is read. The key scored is absent because it can select several rows, which pickScored
// does.
constexpr Key kKeys[] = {
    {"kind", EditList::Kind, Pick::Data},         {"batter", EditList::Batter, Pick::Data},
    {"result", EditList::Result, Pick::Flag},     {"strikes", EditList::Strikes, Pick::Index},
    {"balls", EditList::Balls, Pick::Index},      {"outs", EditList::Outs, Pick::Index},
    {"rbi", EditList::Rbi, Pick::Index},          {"runner1", EditList::Runner1, Pick::Runner},
    {"runner2", EditList::Runner2, Pick::Runner}, {"runner3", EditList::Runner3, Pick::Runner},
    {"fielder", EditList::Fielder, Pick::Data},   {"pos1", EditList::Pitcher, Pick::Data},
    {"pos2", EditList::Catcher, Pick::Data},      {"pos3", EditList::FirstBase, Pick::Data},
    {"pos4", EditList::SecondBase, Pick::Data},   {"pos5", EditList::ThirdBase, Pick::Data},
    {"pos6", EditList::Shortstop, Pick::Data},    {"pos7", EditList::LeftField, Pick::Data},
    {"pos8", EditList::CentreField, Pick::Data},  {"pos9", EditList::RightField, Pick::Data},
    {"tobench", EditList::ToBench, Pick::Data},   {"tofield", EditList::ToField, Pick::Data},
};

bool parseHex(std::string_view text, int32_t& value) {
  // The digit is asked for after 0x because from_chars would itself take a minus sign there, as in
  // "0x-1". A value above 0x7fffffff does not fit the signed result and is refused too.
  if (text.size() < 3 || text[0] != '0' || text[1] != 'x' ||
      !std::isxdigit(static_cast<unsigned char>(text[2])))
    return false;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data() + 2, end, value, 16);
  return error == std::errc() && ptr == end;
}

// Gives the index of the first row with this data, so a later row with the same data cannot be
// reached by number. The result is kNone when no row has it.
int32_t rowWithData(const std::vector<ListRow>& rows, int32_t data) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].data == data) return static_cast<int32_t>(i);
  return kNone;
}

Status notANumber(std::string_view key, std::string_view value) {
  return fail(std::string(key) + " needs a number, not '" + std::string(value) + "'");
}

// Only text that is not a number is an error here. A number that fits no row clears the list's
// selection, and it is left to the session to accept or refuse the edit.
Status pickRow(const Key& key, std::string_view value, const PlayEditForm& form,
               PlayEditSelection& selection) {
  int32_t number = 0;
  const bool none = key.pick == Pick::Runner && value == "none";
  if (none) {
    // The なし row is found by its data like the others: rowWithData below looks for kNone.
    number = kNone;
  } else if (!parseDecimal(value, number) && !(key.pick == Pick::Flag && parseHex(value, number))) {
    return notANumber(key.name, value);
  }
  const std::vector<ListRow>& rows = form.rows(key.list);
  if (key.pick == Pick::Index) {
    // With a list of four rows, 0 to 3 select a row, while 4 or -1 select none.
    selection[key.list] = number >= 0 && static_cast<size_t>(number) < rows.size() ? number : kNone;
  } else {
    selection[key.list] = rowWithData(rows, number);
  }
  return Status::Ok();
}

// scored=N[,N...], scored=none or scored= (no row).
Status pickScored(std::string_view value, const PlayEditForm& form, PlayEditSelection& selection) {
  // The word replaces the rows the form had selected instead of adding to them, so a second
  // scored= on the line starts over as well.
  selection.scored.assign(form.scoredRows.size(), false);
  if (value.empty()) return Status::Ok();
  if (value == "none") {
    // The なし row is taken to be the first one; an empty list has nothing to select.
    if (!selection.scored.empty()) selection.scored[0] = true;
    return Status::Ok();
  }
  size_t start = 0;
  while (true) {
    const size_t comma = value.find(',', start);
    // For the last piece comma is npos, and substr clips the oversized length to the end of the
    // value. "3,5" gives "3" and "5"; "3," gives "3" and an empty piece, which parseDecimal
    // refuses.
    const std::string_view piece = value.substr(start, comma - start);
    int32_t number = 0;
    if (!parseDecimal(piece, number)) return notANumber("scored", value);
    const int32_t row = rowWithData(form.scoredRows, number);
    // A number that no row has is passed over without an error.
    if (row >= 0) selection.scored[static_cast<size_t>(row)] = true;
    if (comma == std::string_view::npos) return Status::Ok();
    start = comma + 1;
  }
}

// Words are applied from left to right, so when a key is repeated the last one counts.
Status pickAll(std::string_view arguments, const PlayEditForm& form, PlayEditSelection& selection) {
  size_t position = 0;
  while (position < arguments.size()) {
    const size_t blank = arguments.find(' ', position);
    const std::string_view word = arguments.substr(position, blank - position);
    position = blank == std::string_view::npos ? arguments.size() : blank + 1;
    // Two blanks in a row leave an empty word between them.
    if (word.empty()) continue;
    const size_t equals = word.find('=');
    if (equals == std::string_view::npos)
      return fail("'" + std::string(word) + "' is not KEY=VALUE");
    const std::string_view name = word.substr(0, equals);
    const std::string_view value = word.substr(equals + 1);
    if (name == "scored") {
      if (Status status = pickScored(value, form, selection); !status.ok()) return status;
      continue;
    }
    const Key* key = nullptr;
    for (const Key& candidate : kKeys)
      if (candidate.name == name) key = &candidate;
    if (key == nullptr) return fail("unknown key '" + std::string(name) + "'");
    if (Status status = pickRow(*key, value, form, selection); !status.ok()) return status;
  }
  return Status::Ok();
}

// The session's refusal of `command` in the words the tool prints.
Status refused(Refusal refusal) { return fail(refusalText(refusal, Language::English).line()); }

Status runWithChoices(EditContext& context, std::string_view arguments, PlayEditCommand command) {
  GameSession& session = context.session;
  // Asked before the form is filled and the words are read, so a play that cannot be edited is
  // reported as such even when the line also has a bad word.
  if (const Refusal refusal = session.refusePlayEdit(command); refusal != Refusal::None)
    return refused(refusal);
  const PlayEditForm form = FillControls(session.game(), session.curPlay());
  // A copy, so lists the line does not name keep the rows the form selected.
  PlayEditSelection selection = form.selection;
  if (Status status = pickAll(arguments, form, selection); !status.ok()) return status;
  const CommandResult result = session.runPlayEdit(command, ReadChoices(form, selection));
  // The session can still refuse once it sees the choices, so passing the first test is not
  // enough.
  if (!result.done()) return refused(result.refusal);
  return Status::Ok();
}

Status runCorrect(EditContext& context, std::string_view arguments) {
  return runWithChoices(context, arguments, PlayEditCommand::Correct);
}

Status runInsertBefore(EditContext& context, std::string_view arguments) {
  return runWithChoices(context, arguments, PlayEditCommand::InsertBefore);
}

Status runInsertAfter(EditContext& context, std::string_view arguments) {
  return runWithChoices(context, arguments, PlayEditCommand::InsertAfter);
}

Status runDelete(EditContext& context, std::string_view arguments) {
  if (Status status = noArguments(arguments); !status.ok()) return status;
  const CommandResult result = context.session.deletePlay();
  if (!result.done()) return refused(result.refusal);
  return Status::Ok();
}

constexpr EditCommand kCorrectionCommands[] = {
    {"correct", runCorrect},
    {"insert-before", runInsertBefore},
    {"insert-after", runInsertAfter},
    {"delete", runDelete},
};

}  // namespace

std::span<const EditCommand> correctionCommands() { return kCorrectionCommands; }

}  // namespace nubara::report
