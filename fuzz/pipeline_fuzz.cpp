// Whatever a game file holds, everything a load then does (line score,
// statistics replay, statistics lines, CSV, the play texts and the moves of
// the play viewer) stays inside the record's arrays.

#include <cstdint>
#include <string_view>

#include "gamefile/game_file_reader.h"
#include "stats/csv_export.h"
#include "stats/replay.h"
#include "stats/stats_lines.h"
#include "view/count_display.h"
#include "view/line_score.h"
#include "view/navigation.h"
#include "view/play_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nubara::GameRecord game;
  nubara::parse(std::string_view(reinterpret_cast<const char*>(data), size), game);
  nubara::computeLineScore(game);
  nubara::replayStatistics(game);
  nubara::statisticsLines(game.teamBef);
  nubara::statisticsLines(game.teamAft);
  nubara::csvBytes(game);
  // The play viewer only ever asks about the plays that exist, but it may be
  // anywhere among them.
  const int32_t shown = game.playCount() < 64 ? game.playCount() : 64;
  for (int32_t i = 0; i < shown; ++i) {
    nubara::setViewFields(game, i);
    nubara::playTexts(game, i);
    nubara::countPictures(game);
    nubara::nextPlayIndex(&game, i);
    nubara::prevPlayIndex(&game, i);
    nubara::halfInningStartIndex(&game, game.plays[static_cast<size_t>(i)].halfInning);
  }
  nubara::clampCurrentPlay(game, game.playCount() + 3);
  return 0;
}
