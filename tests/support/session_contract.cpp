#include "session_contract.h"

#include <array>
#include <string>
#include <vector>

#include "byte_compare.h"
#include "test_games.h"

namespace nubara::test {
namespace {

// What the session shows and would write at one moment.
struct Seen {
  std::string bytes;
  int32_t curPlay = kNone;
  LineScore lineScore;
  ViewerTexts viewer;
  std::array<int32_t, 6> view{};
  std::vector<MemberCounters> counters;
};

Seen seen(const GameSession& session) {
  Seen s;
  const GameRecord& game = session.game();
  s.bytes = session.fileBytes();
  s.curPlay = session.curPlay();
  s.lineScore = session.lineScore();
  s.viewer = session.viewer();
  s.view = {game.viewOuts,    game.viewStrikes, game.viewBalls,
            game.viewRunner1, game.viewRunner2, game.viewRunner3};
  // teamBef goes first and unused roster places are included; difference() works out team and
  // member from the index alone.
  for (const TeamRecord* team : {&game.teamBef, &game.teamAft})
    for (const MemberRecord& member : team->members) s.counters.push_back(member.counters);
  return s;
}

// The first difference between two moments, or empty. The pitch line is
// left out: it keeps the text of plays shown earlier.
std::string difference(const Seen& actual, const Seen& expected) {
  // Compared first, since a difference in the game itself is likely to explain the ones below.
  // sameBytes() runs only to word the message.
  if (actual.bytes != expected.bytes) {
    const ::testing::AssertionResult bytes = sameBytes(actual.bytes, expected.bytes);
    return std::string("the file bytes: ") + bytes.message();
  }
  if (actual.curPlay != expected.curPlay)
    return "curPlay " + std::to_string(actual.curPlay) + " (expected " +
           std::to_string(expected.curPlay) + ")";
  const LineScore& a = actual.lineScore;
  const LineScore& e = expected.lineScore;
  if (a.captions != e.captions || a.befTotal != e.befTotal || a.aftTotal != e.aftTotal ||
      a.befName != e.befName || a.aftName != e.aftName || a.gameTimeText != e.gameTimeText)
    return "the line score";
  if (actual.viewer.inningLine != expected.viewer.inningLine ||
      actual.viewer.playLine != expected.viewer.playLine ||
      actual.viewer.pitchSequenceLine != expected.viewer.pitchSequenceLine ||
      actual.viewer.focusHalfInning != expected.viewer.focusHalfInning)
    return "the play viewer's texts";
  if (actual.view != expected.view) return "the view fields (count and runners)";
  for (size_t i = 0; i < actual.counters.size(); ++i) {
    // With kMaxMembers per team, index kMaxMembers + 2 is member 2 of teamAft.
    const std::string diff = counterDiff(expected.counters[i], actual.counters[i]);
    if (!diff.empty())
      return "the counters of " + std::string(i < kMaxMembers ? "teamBef" : "teamAft") +
             " member " + std::to_string(i % kMaxMembers) + ": " + diff;
  }
  return {};
}

// What a fresh load of the session's game shows at the session's play.
Seen freshLoad(const GameSession& session) {
  // The new session takes over only the game and the play number, so its texts, counters and view
  // cannot carry over anything stale from the session under test.
  GameSession fresh;
  fresh.open(session.game());
  fresh.showPlay(session.curPlay());
  return seen(fresh);
}

::testing::AssertionResult broken(const std::string& rule) {
  return ::testing::AssertionFailure() << rule;
}

// Opens `game` and shows `curPlay`; false when the game has no such play.
bool openAt(GameSession& session, const GameRecord& game, int32_t curPlay) {
  session.open(game);
  // Skips showPlay() when open() has already landed on the wanted play.
  return curPlay == session.curPlay() || session.showPlay(curPlay);
}

// Whether the session shows what a fresh load shows, and is at `expected`.
std::string shows(const GameSession& session, const Seen& expected) {
  const Seen now = seen(session);
  // Two questions: whether the session agrees with its own game, then whether that game is the
  // expected one. A session can pass the first and still be in the wrong state.
  std::string diff = difference(now, freshLoad(session));
  if (!diff.empty()) return "not refreshed: " + diff;
  return difference(now, expected);
}

}  // namespace

::testing::AssertionResult isOneStep(const GameRecord& game, int32_t curPlay,
                                     const SessionChange& change) {
  GameSession session;
  if (!openAt(session, game, curPlay))
    return broken("the game has no play " + std::to_string(curPlay));
  const Seen before = seen(session);

  if (!change(session)) return broken("the change made no step");
  if (!session.modified()) return broken("not modified after the step");
  if (!session.canUndo() || session.canRedo()) return broken("the step is not the one to undo");
  const Seen after = seen(session);
  if (std::string diff = difference(after, freshLoad(session)); !diff.empty())
    return broken("the step is not refreshed: " + diff);

  if (!session.undo()) return broken("undo did nothing");
  if (std::string diff = shows(session, before); !diff.empty())
    return broken("after undo, " + diff);
  // The pitch line may keep the text of a play shown earlier: the one it
  // kept then, in that game, not one of the game undone.
  if (session.viewer().pitchLine != before.viewer.pitchLine)
    return broken("after undo, the pitch line is not the one shown before the step");
  if (session.modified()) return broken("modified after undo back to the load");
  if (session.canUndo() || !session.canRedo())
    return broken("after undo, only redo should be left");

  if (!session.redo()) return broken("redo did nothing");
  if (std::string diff = shows(session, after); !diff.empty()) return broken("after redo, " + diff);
  if (session.viewer().pitchLine != after.viewer.pitchLine)
    return broken("after redo, the pitch line is not the one shown after the step");
  if (!session.modified()) return broken("not modified after redo");
  if (!session.canUndo() || session.canRedo())
    return broken("after redo, only undo should be left");

  // A new step drops the redo.
  session.undo();
  if (!change(session)) return broken("the change made no step a second time");
  if (session.canRedo()) return broken("a new step kept what could be redone");
  if (std::string diff = shows(session, after); !diff.empty())
    return broken("the change done again, " + diff);

  // Saved after the step: undoing it leaves the saved state, redoing comes back.
  session.markSaved();
  if (session.modified()) return broken("modified right after the save");
  session.undo();
  if (!session.modified()) return broken("not modified after undoing the saved step");
  session.redo();
  if (session.modified()) return broken("modified after redo back to the saved state");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult isNoStep(const GameRecord& game, int32_t curPlay,
                                    const SessionChange& change) {
  GameSession session;
  if (!openAt(session, game, curPlay))
    return broken("the game has no play " + std::to_string(curPlay));
  // A step undone first, so there is something to redo that must stay.
  const int32_t otherTime = game.gameTime == 0 ? 1 : 0;
  session.setGameTime(otherTime);
  session.undo();
  // Taken after the undo, so it shows the game as opened, with one step waiting to be redone.
  const Seen before = seen(session);

  if (change(session)) return broken("the change made a step");
  if (session.canUndo()) return broken("something to undo after no step");
  if (!session.canRedo()) return broken("no step dropped what could be redone");
  if (session.modified()) return broken("modified after no step");
  const Seen now = seen(session);
  // Only the bytes are held to `before`: a change that makes no step may still move to another
  // play, as long as the session shows that play as a fresh load would.
  if (now.bytes != before.bytes) return broken("the bytes changed");
  if (std::string diff = difference(now, freshLoad(session)); !diff.empty())
    return broken("not refreshed: " + diff);
  return ::testing::AssertionSuccess();
}

}  // namespace nubara::test
