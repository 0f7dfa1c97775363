/*
 * Turns the rows selected in the form's lists into the values ApplyChoices() works with. Most
 * lists give the data of the chosen row, the counts give the row index itself, and a selection
 * outside its list reads as kNone.
 */
#include "correction/play_edit_choices.h"

#include <algorithm>

namespace nubara {
namespace {

bool isRow(const std::vector<ListRow>& rows, int32_t row) {
  return row >= 0 && static_cast<size_t>(row) < rows.size();
}

int32_t rowData(const PlayEditForm& form, const PlayEditSelection& selection, EditList list) {
  const std::vector<ListRow>& rows = form.rows(list);
  const int32_t row = selection[list];
  return isRow(rows, row) ? rows[static_cast<size_t>(row)].data : kNone;
}

// The count lists are read by position: row 2 of Balls gives 2, whatever its data.
int32_t rowIndex(const PlayEditForm& form, const PlayEditSelection& selection, EditList list) {
  const int32_t row = selection[list];
  return isRow(form.rows(list), row) ? row : kNone;
}

}  // namespace

PlayEditChoices ReadChoices(const PlayEditForm& form, const PlayEditSelection& selection) {
  PlayEditChoices choices;
  choices.kind = rowData(form, selection, EditList::Kind);
  choices.batter = rowData(form, selection, EditList::Batter);
  choices.result = rowData(form, selection, EditList::Result);
  choices.strikes = rowIndex(form, selection, EditList::Strikes);
  choices.balls = rowIndex(form, selection, EditList::Balls);
  choices.outs = rowIndex(form, selection, EditList::Outs);
  choices.rbi = rowIndex(form, selection, EditList::Rbi);
  choices.runnerAfter1 = rowData(form, selection, EditList::Runner1);
  choices.runnerAfter2 = rowData(form, selection, EditList::Runner2);
  choices.runnerAfter3 = rowData(form, selection, EditList::Runner3);
  // Form and selection may differ in length; only rows that both have are read.
  const size_t rows = std::min(form.scoredRows.size(), selection.scored.size());
  for (size_t i = 0; i < rows; ++i) {
    if (!selection.scored[i]) continue;
    // Row 0 sets the flag and its data is still appended, but compose() ignores the whole list
    // once the flag is set.
    if (i == 0) choices.scoredNone = true;
    choices.scored.push_back(form.scoredRows[i].data);
  }
  choices.fielder = rowData(form, selection, EditList::Fielder);
  // Indexed by position, so slot 0 is not written here.
  for (int32_t p = 1; p <= 9; ++p)
    choices.onField[static_cast<size_t>(p)] = rowData(form, selection, positionList(p));
  choices.toBench = rowData(form, selection, EditList::ToBench);
  choices.toField = rowData(form, selection, EditList::ToField);
  return choices;
}

}  // namespace nubara
