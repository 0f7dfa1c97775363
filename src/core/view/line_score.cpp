#include "view/line_score.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "common/local_time.h"
#include "text/cp932.h"
#include "view/view_texts.h"

namespace nubara {
namespace {

// One strftime conversion with an ASCII-only format, so that no Japanese
// byte ever passes through the C library in the locale's encoding.
std::string formatPiece(const char* format, const std::tm& fields) {
  char buffer[64];
  const size_t length = std::strftime(buffer, sizeof buffer, format, &fields);
  return std::string(buffer, length);
}

// The totals of the line score: the even and the odd halfRuns up to the
// half-inning of the play before the last entry, wrapping like the 32-bit
// sums they are, whatever a file put in halfRuns. Each cell up to there is
// given to `cell` (index, runs).
template <typename Cell>
std::pair<int32_t, int32_t> lineScoreTotals(const GameRecord& game, Cell&& cell) {
  uint32_t befTotal = 0;
  uint32_t aftTotal = 0;
  const int32_t playsInUse = game.playCount();
  if (playsInUse >= 2) {
    const int32_t last = game.plays[static_cast<size_t>(playsInUse - 2)].halfInning;
    // Half-innings past the 36 slots hold no runs; every slot up to there counts.
    const int32_t lastSlot = std::min(last, kHalfInningSlots - 1);
    // An inning a turn, top and bottom, so that neither sum picks its cell.
    int32_t i = 0;
    for (; i < lastSlot; i += 2) {
      const int32_t top = game.halfRuns[static_cast<size_t>(i)];
      const int32_t bottom = game.halfRuns[static_cast<size_t>(i + 1)];
      cell(i, top);
      cell(i + 1, bottom);
      befTotal += static_cast<uint32_t>(top);
      aftTotal += static_cast<uint32_t>(bottom);
    }
    if (i == lastSlot) {
      const int32_t top = game.halfRuns[static_cast<size_t>(i)];
      cell(i, top);
      befTotal += static_cast<uint32_t>(top);
    }
  }
  return {static_cast<int32_t>(befTotal), static_cast<int32_t>(aftTotal)};
}

}  // namespace

LineScore lineScoreOf(const GameRecord& game) {
  LineScore score;
  score.captions.fill(" ");
  score.befName = game.teamBef.name;
  score.aftName = game.teamAft.name;
  score.gameTimeText = gameTimeText(game.gameTime);

  const int32_t playsInUse = game.playCount();
  const PlayRecord* lastPlay =
      playsInUse >= 2 ? &game.plays[static_cast<size_t>(playsInUse - 2)] : nullptr;
  const auto [befTotal, aftTotal] = lineScoreTotals(game, [&](int32_t i, int32_t runs) {
    if (i >= kLineScoreCells) return;
    std::string caption = std::to_string(runs);
    if (i == lastPlay->halfInning && lastPlay->outs < 3) caption += 'x';
    score.captions[static_cast<size_t>(i)] = std::move(caption);
  });
  // The bottom of an inning whose top is the last half-inning played.
  if (lastPlay) {
    const int32_t last = lastPlay->halfInning;
    if (last >= 0 && last % 2 == 0 && last + 1 < kLineScoreCells)
      score.captions[static_cast<size_t>(last + 1)].assign(1, 'X');
  }
  score.befTotal = befTotal;
  score.aftTotal = aftTotal;
  return score;
}

void updateLineScoreTotals(GameRecord& game) {
  const auto [befTotal, aftTotal] = lineScoreTotals(game, [](int32_t, int32_t) {});
  game.befTotal = befTotal;
  game.aftTotal = aftTotal;
}

LineScore computeLineScore(GameRecord& game) {
  LineScore score = lineScoreOf(game);
  game.befTotal = score.befTotal;
  game.aftTotal = score.aftTotal;
  return score;
}

std::string gameTimeText(int32_t gameTime) {
  std::tm fields{};
  if (!localTime(gameTime, fields)) return std::string();
  const view_texts::Texts& t = view_texts::texts();
  // The numbers are written by hand; only the weekday needs the locale.
  // Every year a 32-bit time can reach has four digits.
  char digits[4];
  std::string text;
  text.reserve(40);
  const int year = fields.tm_year + 1900;
  if (year >= 1000 && year <= 9999) {
    writeTwoDigits(writeTwoDigits(digits, year / 100), year % 100);
    text.append(digits, 4);
  } else {
    text += formatPiece("%Y", fields);
  }
  text += t.year;
  text.append(digits, writeTwoDigits(digits, fields.tm_mon + 1));
  text += t.month;
  text.append(digits, writeTwoDigits(digits, fields.tm_mday));
  text += t.dayOpen;
  text += localeToCp932(formatPiece("%a", fields));
  text += ')';
  text.append(digits, writeTwoDigits(digits, fields.tm_hour));
  text += t.hour;
  text.append(digits, writeTwoDigits(digits, fields.tm_min));
  text += t.minute;
  return text;
}

}  // namespace nubara
