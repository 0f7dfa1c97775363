#pragma once

// The play viewer: the four texts the main window shows for the current
// play, kept from one shown play to the next the way the window keeps them.
// A play that sets no pitch line (a substitution) keeps the line of the play
// shown before it, so the texts of a play depend on what was shown first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "model/game_record.h"

namespace nubara {

// What the play viewer shows, as CP932 bytes. A game without plays shows
// four empty texts.
struct ViewerTexts {
  std::string inningLine;         // static 1039
  std::string playLine;           // caption of button 1066
  std::string pitchLine;          // static 1041
  std::string pitchSequenceLine;  // static 1100
  // HalfInning whose button takes the focus, or -1 when it has no button.
  int32_t focusHalfInning = kNone;
};

// The resource captions of the four texts, before any play is shown.
ViewerTexts initialViewerTexts();

// The memory the four texts hold, as the undo history counts it.
size_t viewerTextBytes(const ViewerTexts& texts);

// The viewer's texts, made only when asked for: a batch that loads a game
// for its statistics makes none. A shown play whose texts are not made yet
// is made before the next one is shown, so the pitch line it keeps is
// right; the caller must not change the game in between without asking for
// the texts first (texts()).
class PlayViewer {
 public:
  // Shows the resource captions.
  PlayViewer() : texts_(initialViewerTexts()) {}
  // Shows `texts`, as a viewer that has shown them (a step through the
  // plays that starts from what a window shows).
  explicit PlayViewer(ViewerTexts texts) : texts_(std::move(texts)) {}

  // A newly opened game: the captions come back before its first play's
  // texts, whatever an earlier game left.
  void showCaptions();
  // A game without plays: four empty texts and no focus.
  void showNothing();
  // Shows plays[index] of `game`, which must be a play of it. The texts of
  // a play shown before and not yet made are made first, from the same game.
  void show(const GameRecord& game, int32_t index);
  // The texts shown now, made from `game`, the game last passed to show().
  const ViewerTexts& texts(const GameRecord& game) const;
  // Shows `texts` as they once stood (an undone step); a play shown after
  // it keeps the pitch line of those.
  void restore(ViewerTexts texts);
  // Forgets the play still to be made: its game is gone. The texts mean
  // nothing until showCaptions() or restore().
  void forget();

 private:
  void settle(const GameRecord& game) const;

  // The texts as far as they are made; the rest waits until asked for.
  mutable ViewerTexts texts_;
  mutable int32_t pendingPlay_ = kNone;
  mutable bool captionsPending_ = false;
};

}  // namespace nubara
