/*
 * Builds the correction dialog's lists from one play and the two rosters, and gives for a play
 * kind the lists that are in use. FillControls lays the fixed rows first, then has the batting and
 * fielding helpers append roster rows to the same form and select the rows matching the play. Text
 * and data travel together in a row, so a selection is only a row index and the chosen value is
 * read back from that row. The game is only read. UpdateControlStates works from the kind alone
 * and needs no form.
 */
#include "correction/play_edit_form.h"

#include "correction/play_keys.h"
#include "model/codes.h"
#include "text/fixed_text.h"

namespace nubara {
namespace {

// Indexed by EditList, so the order must follow the enum. The ids do not rise with it (Shortstop
// is 1095, LeftField 1094), so an id cannot be computed from a neighbour's.
constexpr std::array<int32_t, kEditListCount> kControlIds = {
    1077, 1076, 1078, 1079, 1080, 1081, 1082, 1084, 1085, 1083, 1101,
    1089, 1090, 1091, 1092, 1093, 1095, 1094, 1096, 1098, 1097, 1099,
};

const std::string& noneText() {
  static const std::string text = cp932Text("なし");
  return text;
}

// "%d番 " (the row number and 番 in CP932, then a blank).
std::string rowNumberText(int32_t row) {
  static const std::string ban = cp932Text("番");
  return std::to_string(row) + ban + " ";
}

// "%d番 %s %d": a batting-team row; "%d番 " alone for a row naming nobody.
ListRow battingRow(int32_t row, const MemberRecord* member) {
  // An empty slot still gets its numbered row, because the selections in fillBattingRows are
  // computed from the row number.
  if (member == nullptr) return {rowNumberText(row), kNone};
  return {rowNumberText(row) + member->name + " " + std::to_string(member->number), member->number};
}

// Counts and the like: "0", "1", ... with the number as data.
std::vector<ListRow> numberRows(int32_t last) {
  std::vector<ListRow> rows;
  for (int32_t n = 0; n <= last; ++n) rows.push_back({std::to_string(n), n});
  return rows;
}

// Entries coded -1 are left out, since -1 as row data means that nothing is chosen.
std::vector<ListRow> codeRows(std::span<const CodeLabel> table) {
  std::vector<ListRow> rows;
  for (const CodeLabel& row : table)
    if (row.code != -1) rows.push_back({row.label, row.code});
  return rows;
}

// The first match wins; data that no row carries leaves the list without a selection.
int32_t rowWithData(const std::vector<ListRow>& rows, int32_t data) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].data == data) return static_cast<int32_t>(i);
  return kNone;
}

// For the count lists, where row index and number are the same: a strike count of 2 selects row 2,
// while 3 lies past the last row and gives -1.
int32_t rowIfPresent(const std::vector<ListRow>& rows, int32_t row) {
  return row >= 0 && static_cast<size_t>(row) < rows.size() ? row : kNone;
}

// The key at which the bench rows read the batting team's appearances: the
// end key in the team's encoding; a team without one is judged out-based
// when its first key lies below 10000 and play-based otherwise.
int32_t benchKey(const GameRecord& game, const TeamRecord& team, int32_t c) {
  KeyEncoding encoding = keyEncoding(team);
  if (encoding == KeyEncoding::None)
    encoding = team.members[0].appearances[0].start < kPlayKeyBase ? KeyEncoding::OutBased
                                                                   : KeyEncoding::PlayBased;
  return playEndKey(game, encoding, c);
}

// Makes one row per roster member in five lists at once. The caller must already have put the なし
// row into the runner and scored lists: row i there is row i - 1 in the batter list, so the batter
// in slot 4 is batter row 3 but runner row 4.
void fillBattingRows(const GameRecord& game, int32_t c, PlayEditForm& form) {
  const PlayRecord& play = game.plays[static_cast<size_t>(c)];
  const TeamRecord& team = battingTeam(game, play.halfInning);
  const int32_t count = usedMemberCount(team);
  const int32_t key = benchKey(game, team, c);
  int32_t nextBench = 0;  // roster index from which the next bench member is sought
  for (int32_t i = 1; i <= count; ++i) {
    const MemberRecord* member = nullptr;
    if (i <= 9) {
      const int32_t found = FindByBattingOrder(game, team, i, c);
      if (found >= 0) member = &team.members[static_cast<size_t>(found)];
    } else {
      // The cursor lives outside the outer loop, and its increment also runs after a hit, so each
      // bench row resumes behind the member found last and none is listed twice among the bench
      // rows. Once the roster is exhausted, the remaining rows name nobody.
      for (; nextBench < count && member == nullptr; ++nextBench) {
        const MemberRecord& candidate = team.members[static_cast<size_t>(nextBench)];
        if (appearanceAtKey(candidate, key).order < 0) member = &candidate;
      }
    }
    const ListRow row = battingRow(i, member);
    for (EditList list : {EditList::Runner1, EditList::Runner2, EditList::Runner3})
      form.rows(list).push_back(row);
    form.scoredRows.push_back(row);
    // Flags and scored rows grow in step; back() below relies on this row's flag being the last.
    form.selection.scored.push_back(false);
    form.rows(EditList::Batter).push_back(row);
    if (member == nullptr) continue;

    const int32_t number = member->number;
    for (int32_t scored : play.scored)
      if (scored == number) form.selection.scored.back() = true;
    if (number == play.batter) form.selection[EditList::Batter] = i - 1;
    // One member is selected on at most one base, the lowest that names him. A base matched by no
    // row keeps the なし row the caller selected.
    if (number == play.runnerAfter1) {
      form.selection[EditList::Runner1] = i;
    } else if (number == play.runnerAfter2) {
      form.selection[EditList::Runner2] = i;
    } else if (number == play.runnerAfter3) {
      form.selection[EditList::Runner3] = i;
    }
  }
}

// The nine position lists and ToBench receive identical rows, so one index in onFieldRow serves
// them all. With roster entries 0 and 2 on the field and 1 on the bench, onFieldRow begins 0, -1,
// 1.
void fillFieldingRows(const GameRecord& game, int32_t c, PlayEditForm& form) {
  const PlayRecord& play = game.plays[static_cast<size_t>(c)];
  const TeamRecord& team = fieldingTeam(game, play.halfInning);
  const int32_t count = usedMemberCount(team);
  const std::optional<int32_t> key = playEndKey(game, team, c);
  // A team without an encoding has nobody on the field.
  auto positionOf = [&](const MemberRecord& member) {
    return key ? appearanceAtKey(member, *key).position : kNone;
  };
  int32_t onField = 0;
  for (int32_t i = 0; i < count; ++i) {
    const MemberRecord& member = team.members[static_cast<size_t>(i)];
    const int32_t position = positionOf(member);
    const std::string tail = member.name + " " + std::to_string(member.number);
    if (isFieldingPosition(position)) {
      const ListRow row{positionName(position) + " " + tail, member.number};
      for (int32_t p = 1; p <= 9; ++p) form.rows(positionList(p)).push_back(row);
      form.rows(EditList::ToBench).push_back(row);
      form.onFieldRow[static_cast<size_t>(i)] = onField++;
    } else {
      form.rows(EditList::ToField).push_back({benchLabel() + " " + tail, member.number});
    }
  }
  // Selects each position's holder; if two members hold the same position, the later roster entry
  // stays selected. ToBench and ToField open without a selection.
  for (int32_t i = 0; i < count; ++i) {
    const int32_t position = positionOf(team.members[static_cast<size_t>(i)]);
    if (isFieldingPosition(position))
      form.selection[positionList(position)] = form.onFieldRow[static_cast<size_t>(i)];
  }
}

}  // namespace

int32_t controlId(EditList list) { return kControlIds[listIndex(list)]; }

// Relies on the nine position enumerators being consecutive: position 1 gives index 11 (Pitcher),
// 9 gives 19 (RightField), and 10 would already be ToBench.
EditList positionList(int32_t position) {
  return static_cast<EditList>(listIndex(EditList::Pitcher) + static_cast<size_t>(position - 1));
}

PlayEditForm FillControls(const GameRecord& game, int32_t c) {
  PlayEditForm form;
  if (c < 0 || c >= game.playCount()) return form;
  const PlayRecord& play = game.plays[static_cast<size_t>(c)];

  form.rows(EditList::Kind) = codeRows(playKindTable());
  form.selection[EditList::Kind] = rowWithData(form.rows(EditList::Kind), play.kind);
  form.rows(EditList::Result) = codeRows(playResultTable());
  form.selection[EditList::Result] = rowWithData(form.rows(EditList::Result), play.result);

  // Must precede fillBattingRows: the なし row has to be row 0, and a runner selected there replaces
  // this default.
  for (EditList list : {EditList::Runner1, EditList::Runner2, EditList::Runner3}) {
    form.rows(list).push_back({noneText(), kNone});
    form.selection[list] = 0;
  }
  form.scoredRows.push_back({noneText(), kNone});
  // The なし row's flag stays false even when nobody scored.
  form.selection.scored.push_back(false);
  fillBattingRows(game, c, form);

  const struct {
    EditList list;
    int32_t last;
    int32_t value;
  } counts[] = {{EditList::Strikes, 2, play.strikes},
                {EditList::Balls, 3, play.balls},
                {EditList::Outs, 3, play.outs},
                {EditList::Rbi, 4, play.rbi}};
  for (const auto& count : counts) {
    form.rows(count.list) = numberRows(count.last);
    form.selection[count.list] = rowIfPresent(form.rows(count.list), count.value);
  }

  for (int32_t p = 1; p <= 9; ++p) form.rows(EditList::Fielder).push_back({positionName(p), p});
  // Row p - 1 holds position p. A play without a fielder selects nothing, which compose in
  // ApplyChoices takes as keeping the play's own fielder.
  form.selection[EditList::Fielder] = isFieldingPosition(play.fielder) ? play.fielder - 1 : kNone;

  fillFieldingRows(game, c, form);
  return form;
}

std::optional<ListStates> UpdateControlStates(int32_t kind) {
  if (kind < PlayKind::Batting || kind > PlayKind::BenchSwap) return std::nullopt;
  // The table below is filled by position, so reordering these fields changes the meaning of every
  // row.
  struct Row {
    bool positions, scored, counts, result, rbi, batter, runners, benchSwap, fielder;
  };
  // By kind 1 to 7.
  static constexpr Row kRows[] = {
      {false, true, true, true, true, true, true, false, true},       // Batting
      {false, true, true, true, true, true, true, false, true},       // Running
      {false, false, true, false, false, true, false, false, false},  // PinchHitter
      {false, false, true, false, false, false, true, false, false},  // PinchRunner
      {true, false, true, false, false, false, false, false, false},  // PitchingChange
      {true, false, true, false, false, false, false, false, false},  // DefensiveChange
      {false, false, true, false, false, false, false, true, false},  // BenchSwap
  };
  // The range check above keeps this index within 0 to 6.
  const Row& row = kRows[kind - 1];
  ListStates states;
  // States start as false, so a list added to EditList stays off until it is set here.
  auto set = [&](EditList list, bool on) { states.enabled[listIndex(list)] = on; };
  set(EditList::Kind, true);
  set(EditList::Batter, row.batter);
  set(EditList::Result, row.result);
  for (EditList list : {EditList::Strikes, EditList::Balls, EditList::Outs}) set(list, row.counts);
  for (EditList list : {EditList::Runner1, EditList::Runner2, EditList::Runner3})
    set(list, row.runners);
  set(EditList::Rbi, row.rbi);
  set(EditList::Fielder, row.fielder);
  for (int32_t p = 1; p <= 9; ++p) set(positionList(p), row.positions);
  set(EditList::ToBench, row.benchSwap);
  set(EditList::ToField, row.benchSwap);
  // The runs-scored box is not an EditList and so has its own flag.
  states.scoredEnabled = row.scored;
  return states;
}

}  // namespace nubara
