// Whatever a game file holds and whatever the play correction dialog is
// given (any play, any rows chosen, any button), the fill, the recording of
// a substitution and the play list edits stay inside the record's arrays,
// and the game stays one that a load's views can show.
//
// Input: eight bytes that steer the dialog, then the game file.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "correction/play_edit_choices.h"
#include "correction/play_edit_form.h"
#include "correction/play_list_edits.h"
#include "gamefile/game_file_reader.h"
#include "gamefile/game_file_writer.h"
#include "stats/replay.h"
#include "view/line_score.h"
#include "view/play_text.h"

namespace {

// splitmix64, so that eight bytes steer every list.
uint64_t next(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A row of a list of `rows`, now and then none or one beyond the list.
int32_t pickRow(uint64_t& state, size_t rows) {
  const uint64_t roll = next(state);
  if (roll % 8 == 0) return -1;
  if (roll % 8 == 1) return static_cast<int32_t>(rows);
  return rows == 0 ? -1 : static_cast<int32_t>((roll >> 8) % rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  uint64_t state = 0;
  std::memcpy(&state, data, 8);
  nubara::GameRecord game;
  nubara::parse(std::string_view(reinterpret_cast<const char*>(data) + 8, size - 8), game);
  for (int round = 0; round < 3 && game.playCount() > 0; ++round) {
    const int32_t c = static_cast<int32_t>(next(state) % static_cast<uint64_t>(game.playCount()));
    const nubara::PlayEditForm form = nubara::FillControls(game, c);
    nubara::PlayEditSelection selection = form.selection;
    for (size_t list = 0; list < nubara::kEditListCount; ++list)
      if (next(state) % 2 == 0) selection.rows[list] = pickRow(state, form.lists[list].size());
    for (size_t row = 0; row < selection.scored.size(); ++row)
      if (next(state) % 4 == 0) selection.scored[row] = !selection.scored[row];
    const auto command = static_cast<nubara::PlayEditCommand>(next(state) % 4);
    nubara::runPlayEdit(game, c, command, nubara::ReadChoices(form, selection));
    nubara::computeLineScore(game);
    nubara::replayStatistics(game);
    nubara::playTexts(game, c < game.playCount() ? c : game.playCount() - 1);
  }
  nubara::gameFileBytes(game);
  return 0;
}
