#pragma once

// The values chosen in the play correction dialog, read from the selected
// rows of its lists.

#include <array>
#include <cstdint>
#include <vector>

#include "correction/play_edit_form.h"

namespace nubara {

// Every value is the row data of the selected row, or -1 when the list has
// no selected row; the count lists give the row index, which is the number
// shown.
struct PlayEditChoices {
  int32_t kind = kNone;
  int32_t batter = kNone;
  int32_t result = kNone;  // the PlayResult flag of the selected row
  int32_t strikes = kNone;
  int32_t balls = kNone;
  int32_t outs = kNone;
  int32_t rbi = kNone;
  int32_t runnerAfter1 = kNone;
  int32_t runnerAfter2 = kNone;
  int32_t runnerAfter3 = kNone;
  bool scoredNone = false;      // the "なし" row of the runs-scored list is selected
  std::vector<int32_t> scored;  // the row data of its selected rows, in row order
  int32_t fielder = kNone;
  std::array<int32_t, 10> onField;  // by position code 1 to 9 (entry 0 unused)
  int32_t toBench = kNone;
  int32_t toField = kNone;

  PlayEditChoices() { onField.fill(kNone); }
};

// Reads the choices from `selection` over the rows of `form`. A selected
// row index outside its list counts as no selection.
PlayEditChoices ReadChoices(const PlayEditForm& form, const PlayEditSelection& selection);

}  // namespace nubara
