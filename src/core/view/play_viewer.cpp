#include "view/play_viewer.h"

#include <utility>

#include "view/play_text.h"

namespace nubara {
namespace {

// Puts the resource captions into `texts`, reusing the memory they hold.
void putCaptions(ViewerTexts& texts) {
  texts.inningLine = initialInningLine();
  texts.playLine = initialPlayLine();
  texts.pitchLine = initialPitchLine();
  texts.pitchSequenceLine = initialPitchSequenceLine();
  texts.focusHalfInning = kNone;
}

}  // namespace

ViewerTexts initialViewerTexts() {
  ViewerTexts texts;
  putCaptions(texts);
  return texts;
}

size_t viewerTextBytes(const ViewerTexts& texts) {
  return texts.inningLine.capacity() + texts.playLine.capacity() + texts.pitchLine.capacity() +
         texts.pitchSequenceLine.capacity();
}

void PlayViewer::showCaptions() {
  captionsPending_ = true;  // put back when the texts are asked for
  pendingPlay_ = kNone;
}

void PlayViewer::showNothing() {
  texts_ = ViewerTexts{};
  captionsPending_ = false;
  pendingPlay_ = kNone;
}

void PlayViewer::show(const GameRecord& game, int32_t index) {
  // The texts of a play shown before go in first; captions still to be put
  // back can wait, as they go in before this play's texts either way.
  if (pendingPlay_ != kNone) settle(game);
  pendingPlay_ = index;
}

const ViewerTexts& PlayViewer::texts(const GameRecord& game) const {
  settle(game);
  return texts_;
}

void PlayViewer::restore(ViewerTexts texts) {
  texts_ = std::move(texts);
  captionsPending_ = false;
  pendingPlay_ = kNone;
}

void PlayViewer::forget() {
  captionsPending_ = false;
  pendingPlay_ = kNone;
}

void PlayViewer::settle(const GameRecord& game) const {
  if (captionsPending_) {
    putCaptions(texts_);
    captionsPending_ = false;
  }
  if (pendingPlay_ == kNone) return;
  PlayTexts texts = playTexts(game, pendingPlay_);
  pendingPlay_ = kNone;
  texts_.inningLine = std::move(texts.inningLine);
  texts_.playLine = std::move(texts.playLine);
  // A play that sets no pitch line keeps the one shown before.
  if (texts.pitchLine) texts_.pitchLine = std::move(*texts.pitchLine);
  texts_.pitchSequenceLine = std::move(texts.pitchSequenceLine);
  texts_.focusHalfInning = texts.focusHalfInning;
}

}  // namespace nubara
