#include "gamefile/game_file_reader.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "gamefile/game_file_writer.h"
#include "gamefile/reader/canonical_form.h"
#include "gamefile/reader/fast_paths.h"
#include "gamefile/reader/reused_rows.h"
#include "gamefile/reader/scan.h"
#include "gamefile/reader/tokenizer.h"
#include "io/file_bytes.h"
#include "text/cp932.h"

// The reader proper: the walk over the lines, the dispatch on keywords and
// each line kind's rule (the pieces it stands on are described in
// reader/fast_paths.h). The walk goes over each line once. Every line
// handed to a line's reader is followed by a byte that ends a number (its
// CR or LF, or the NUL of the copy made of a last line without one), so the
// digit loops need no bounds check, and a play line's leading numbers are
// read before its end is even looked for.
//
// Play and member lines in the canonical form are read where they stand by
// the recognisers of canonical_form.h, which find their line's end as they
// go; score lines and header numbers likewise. Whatever leaves that form is
// read by the tokenizers. Either way the values go through the one rule of
// their line kind below, so both paths give the same record and the same
// diagnostics.

namespace nubara {
namespace reader {
namespace {
std::atomic<bool> fastPaths{true};
}  // namespace

bool fastPathsEnabled() { return fastPaths.load(std::memory_order_relaxed); }
void setFastPathsEnabled(bool enabled) { fastPaths.store(enabled, std::memory_order_relaxed); }
}  // namespace reader

namespace {

using reader::CanonicalTexts;
using reader::ItemNumbers;
using reader::Items;
using reader::kLeadingBytes;
using reader::kPlayNumbers;
using reader::Number;
using reader::PlayNumberSlots;

constexpr size_t kMaxTeamNameBytes = 255;
// Any file may create this many plays; beyond it a count must be backed by
// the play lines the rest of the file can hold.
constexpr int64_t kMinPlayBound = 4096;
// The fewest bytes a play line takes with the line feed before it: "\nPLY".
constexpr int64_t kShortestPlayLine = 4;

inline bool startsWith(const char* line, size_t size, std::string_view keyword) {
  return size >= keyword.size() && std::memcmp(line, keyword.data(), keyword.size()) == 0;
}

// The numbered fields of a play, in the order of a play line's items. With
// the scored list and the two texts they are every field of a PlayRecord.
constexpr int32_t PlayRecord::*kFields[20] = {
    &PlayRecord::kind,          &PlayRecord::halfInning,    &PlayRecord::outs,
    &PlayRecord::balls,         &PlayRecord::strikes,       &PlayRecord::battingOrder,
    &PlayRecord::pitches,       &PlayRecord::batter,        &PlayRecord::fielder,
    &PlayRecord::pitcher,       &PlayRecord::runnerBefore1, &PlayRecord::runnerBefore2,
    &PlayRecord::runnerBefore3, &PlayRecord::runnerAfter1,  &PlayRecord::runnerAfter2,
    &PlayRecord::runnerAfter3,  &PlayRecord::result,        &PlayRecord::rbi,
    &PlayRecord::subBatter,     &PlayRecord::subFielder};

// The numbered fields, the scored list and the two texts are every field of
// a play: this binding stops compiling when one is added.
[[maybe_unused]] void namesEveryPlayField(PlayRecord& play) {
  [[maybe_unused]] auto& [kind, halfInning, outs, balls, strikes, battingOrder, pitches, batter,
                          fielder, pitcher, runnerBefore1, runnerBefore2, runnerBefore3,
                          runnerAfter1, runnerAfter2, runnerAfter3, result, rbi, scored, subBatter,
                          subFielder, pitchSequence, fieldingText] = play;
}

// The numbered fields are stored with two copies: the eighteen before the
// scored list and the two after it lie side by side in the item order.
static_assert(std::is_standard_layout_v<PlayRecord>);
constexpr size_t kFirstFields = offsetof(PlayRecord, kind);
constexpr size_t kLastFields = offsetof(PlayRecord, subBatter);
static_assert(offsetof(PlayRecord, halfInning) == kFirstFields + 4 &&
              offsetof(PlayRecord, outs) == kFirstFields + 8 &&
              offsetof(PlayRecord, balls) == kFirstFields + 12 &&
              offsetof(PlayRecord, strikes) == kFirstFields + 16 &&
              offsetof(PlayRecord, battingOrder) == kFirstFields + 20 &&
              offsetof(PlayRecord, pitches) == kFirstFields + 24 &&
              offsetof(PlayRecord, batter) == kFirstFields + 28 &&
              offsetof(PlayRecord, fielder) == kFirstFields + 32 &&
              offsetof(PlayRecord, pitcher) == kFirstFields + 36 &&
              offsetof(PlayRecord, runnerBefore1) == kFirstFields + 40 &&
              offsetof(PlayRecord, runnerBefore2) == kFirstFields + 44 &&
              offsetof(PlayRecord, runnerBefore3) == kFirstFields + 48 &&
              offsetof(PlayRecord, runnerAfter1) == kFirstFields + 52 &&
              offsetof(PlayRecord, runnerAfter2) == kFirstFields + 56 &&
              offsetof(PlayRecord, runnerAfter3) == kFirstFields + 60 &&
              offsetof(PlayRecord, result) == kFirstFields + 64 &&
              offsetof(PlayRecord, rbi) == kFirstFields + 68 &&
              offsetof(PlayRecord, subFielder) == kLastFields + 4);

// Gives the numbered fields from `first` on the values of a new play.
void clearFields(PlayRecord& play, int32_t first) {
  static const PlayRecord fresh;
  for (int32_t i = first; i < 20; ++i) play.*kFields[i] = fresh.*kFields[i];
}

// Gives a row the value of a new play, keeping the memory of its list and texts.
void clearRow(PlayRecord& play) {
  clearFields(play, 0);
  play.scored.clear();
  play.pitchSequence.clear();
  play.fieldingText.clear();
}

// The hundreds are not kept; the sign is.
void keepFielderDigits(PlayRecord& play) {
  if (play.fielder > 99 || play.fielder < -99) play.fielder %= 100;
}

// The slots of a play line's numbered fields: the play's own.
PlayNumberSlots slotsOf(PlayRecord& play) {
  char* const fields = reinterpret_cast<char*>(&play);
  return {reinterpret_cast<int32_t*>(fields + kFirstFields),
          reinterpret_cast<int32_t*>(fields + kLastFields)};
}

// The play line rule for its numbered items: the first `count` of them,
// read into the play's fields through slotsOf(), fill those fields; the
// fields after them get the values of a new play. The fielder is settled by
// storePlayTexts(), or by keepFielderDigits() for a line without texts.
[[gnu::always_inline]] inline void storePlayNumbers(PlayRecord& play, int32_t count) {
  if (count < 20) clearFields(play, count);
}

// The fielder concerned is the digit before the first '*', or else the
// first digit of the text. A '*' in first place marks nobody, so the first
// byte's value stands then; an empty text reads as its terminating NUL.
[[gnu::always_inline]] inline void setFielderFromText(PlayRecord& play, std::string_view text) {
  play.fielder = (text.empty() ? 0 : static_cast<unsigned char>(text[0])) - '0';
  if (text.empty() || text[0] == '*') return;
  for (size_t i = 1; i < text.size(); ++i) {  // none for the one-byte texts of most plays
    if (text[i] == '*') {
      play.fielder = static_cast<unsigned char>(text[i - 1]) - '0';
      break;
    }
  }
}

// Copies `text` into `to`, a whole ShortText at a time where the bytes up
// to `limit` go on so far.
[[gnu::always_inline]] inline void copyText(ShortText& to, std::string_view text,
                                            const char* limit) {
  if (limit - text.data() >= static_cast<std::ptrdiff_t>(ShortText::kInlineBytes))
    to.assignFromRoom(text.data(), text.size());
  else
    to.assign(text);
}

// The play line rule for its texts, into a play whose texts are empty: the
// pitch sequence, and the fielding text when the line has one (`hasFielding`,
// even an empty one), which names the fielder; without one, the fielder's
// hundreds are dropped. With `kRoom`, the bytes up to `limit` may be read
// past the texts, and `sequenceRoom` tells whether a whole ShortText may be
// read from the sequence's start (its recogniser found that out already).
template <bool kRoom>
[[gnu::always_inline]] inline void storePlayTexts(PlayRecord& play, std::string_view sequence,
                                                  std::string_view fielding, bool hasFielding,
                                                  const char* limit, bool sequenceRoom = false) {
  if (!sequence.empty()) {
    if (kRoom && sequenceRoom)
      play.pitchSequence.assignFromRoom(sequence.data(), sequence.size());
    else
      play.pitchSequence.assign(sequence);
  }
  if (hasFielding) {
    if (!fielding.empty()) {
      if (kRoom)
        copyText(play.fieldingText, fielding, limit);
      else
        play.fieldingText.assign(fielding);
    }
    setFielderFromText(play, fielding);
  } else {
    keepFielderDigits(play);
  }
}

// The play line rule for its scored list: the `count` runners, into a play
// whose list is empty. Most plays score one or two, which a call to copy
// them would cost more than.
[[gnu::always_inline]] inline void storeScored(PlayRecord& play, const int32_t* runners,
                                               int32_t count) {
  std::vector<int32_t>& scored = play.scored;
  if (scored.capacity() < static_cast<size_t>(count)) scored.reserve(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) scored.push_back(runners[k]);
}

// The longest name copied in one fixed-size piece: what a std::string
// holds without the heap.
constexpr size_t kShortName = 15;

// Copies a member's name, which lies before `limit`.
[[gnu::always_inline]] inline void copyName(std::string& to, std::string_view name,
                                            const char* limit) {
  if (to.empty() && name.size() <= kShortName &&
      limit - name.data() >= static_cast<std::ptrdiff_t>(kShortName)) {
    // A fixed-size copy of the bytes there and a cut cost no call to the C library.
    to.append(name.data(), kShortName);
    to.erase(name.size());
  } else if (to.empty()) {
    to.append(name);  // cheaper than assigning, and the same then
  } else {
    to.assign(name);
  }
}

class Reader {
 public:
  Reader(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics,
         std::vector<PlayRecord>* spareRows, std::vector<int32_t>* playLines)
      : bytes_(bytes),
        game_(game),
        diagnostics_(diagnostics),
        spareRows_(spareRows),
        playLines_(playLines) {
    if (playLines_) playLines_->clear();
  }

  bool run() {
    const bool complete = walk();
    if (sawPlayCount_) {
      // The list was only ever extended; the last count says how many plays
      // there are, and the rows no line filled since it are new plays.
      std::vector<PlayRecord>& plays = game_.plays;
      const size_t count = static_cast<size_t>(playCount_);
      for (size_t i = static_cast<size_t>(playRow_); i < std::min(usedRows_, count); ++i)
        clearRow(plays[i]);
      plays.resize(count);
      if (playLines_) {
        // A play no line filled is told by its NPL line.
        playLines_->resize(count);
        for (size_t i = static_cast<size_t>(playRow_); i < count; ++i)
          (*playLines_)[i] = playCountLine_;
      }
    }
    return complete;
  }

 private:
  const char* bytesEnd() const { return bytes_.data() + bytes_.size(); }

  bool walk() {
    const char* p = bytes_.data();
    const char* const limit = bytesEnd();
    // The lines that start before `lines` end with an LF; what follows the
    // last LF, if anything, is a last line without one.
    const char* lines = p;
    for (const char* q = limit; q > p;) {
      if (*--q == '\n') {
        lines = q + 1;
        break;
      }
    }
    // The line count is kept in line_ alone: a copy in a local would be one
    // more register to keep across the play reader's call.
    while (p < lines) {
      ++line_;
      // Play lines, most of any file, go straight to their reader, which
      // finds the line's end itself when it needs it (an LF follows, so the
      // reader's byte checks stop at the line's end).
      if (fastPaths_ && p[0] == 'P' && p[1] == 'L' && p[2] == 'Y') {
        p = playLines_ ? readPlayLines<true>(p, lines) : readPlayLines<false>(p, lines);
        continue;
      }
      if (fastPaths_ && p[0] == 'M' && p[1] == 'E' && p[2] == 'M') {
        p = readMemberLines(p, lines);
        continue;
      }
      const char* const lf = reader::findLineFeed(p, limit);
      const char* const stop = lf > p && lf[-1] == '\r' ? lf - 1 : lf;
      if (stop == p) {
        const size_t after = static_cast<size_t>(lf - bytes_.data()) + 1;
        const bool more = bytes_.find_first_not_of("\r\n", after) != std::string_view::npos;
        note(DiagnosticCode::EmptyLineStops, more);
        return false;
      }
      handle(p, stop);
      p = lf + 1;
    }
    if (p < limit) {
      ++line_;
      // The last line has no terminator: a copy of it gets one.
      const std::string lastLine(p, static_cast<size_t>(limit - p));
      lastLineCopy_ = true;
      handle(lastLine.data(), lastLine.data() + lastLine.size());
    }
    return true;
  }

  // The play line at `p` and every one right after it before `lines` (the
  // lines that have an LF), without going round the walk's loop, counted in
  // line_; gives where the first other line begins. Without `kLines`,
  // playLines_ is null, and the play reader does not look at it.
  template <bool kLines>
  const char* readPlayLines(const char* p, const char* lines) {
    for (;;) {
      playEnd_ = nullptr;
      readPlay<kLines>(p + 3, nullptr);
      playLineEnd(p + 3);
      p = playLineFeed_ + 1;
      if (!(p < lines && p[0] == 'P' && p[1] == 'L' && p[2] == 'Y')) return p;
      ++line_;
    }
  }

  // The end of the play line that `p` is in, without its CR LF or LF: found
  // from `p` on the first time it is asked for. The line has an LF.
  const char* playLineEnd(const char* p) {
    if (!playEnd_) findPlayLineEnd(p);
    return playEnd_;
  }

  // Out of line: the play reader finds the end of most play lines itself,
  // and inlined, this search would keep its constant in a register across
  // the reading of every play line.
  [[gnu::noinline]] void findPlayLineEnd(const char* p) {
    const char* const lf = reader::findLineFeed(p, bytesEnd());
    playLineFeed_ = lf;
    playEnd_ = lf[-1] == '\r' ? lf - 1 : lf;  // the line holds at least its keyword
  }

  void note(DiagnosticCode code, bool dropsContent = false) {
    if (diagnostics_) diagnostics_->add({line_, code, dropsContent, {}, 0});
  }
  // A note whose text names the line's keyword `what`, a literal.
  void note(DiagnosticCode code, const char* what) {
    if (diagnostics_) diagnostics_->add({line_, code, false, what, 0});
  }

  // Keywords are matched as prefixes. No keyword is a prefix of another, so
  // the first byte picks the few candidates; the play lines, most of any
  // file, are found at once.
  void handle(const char* line, const char* end) {
    const size_t size = static_cast<size_t>(end - line);
    switch (line[0]) {
      case 'P':
        if (size >= 3 && line[1] == 'L' && line[2] == 'Y') return readPlay<true>(line + 3, end);
        break;
      case 'M':
        if (size >= 3 && line[1] == 'E' && line[2] == 'M') return readMemberLine(line + 3, end);
        break;
      case 'G':
        if (startsWith(line, size, "GAME")) return readGame(line + 4, end);
        break;
      case 'g':
        if (startsWith(line, size, "gameset")) {
          game_.gameset = header(line + 7, end, "gameset");
          return;
        }
        break;
      case 't':
        if (startsWith(line, size, "tmf curBatter")) {
          game_.teamBef.curBatter = header(line + 13, end, "tmf curBatter");
          return;
        }
        if (startsWith(line, size, "tmf curPitcher")) {
          game_.teamBef.curPitcher = header(line + 14, end, "tmf curPitcher");
          return;
        }
        if (startsWith(line, size, "tml curBatter")) {
          game_.teamAft.curBatter = header(line + 13, end, "tml curBatter");
          return;
        }
        if (startsWith(line, size, "tml curPitcher")) {
          game_.teamAft.curPitcher = header(line + 14, end, "tml curPitcher");
          return;
        }
        break;
      case 'T':
        if (startsWith(line, size, "TNA BEF")) return readTeamName(game_.teamBef, line + 7, end);
        if (startsWith(line, size, "TNA AFT")) return readTeamName(game_.teamAft, line + 7, end);
        break;
      case 'N':
        if (startsWith(line, size, "NMM")) return readMemberCount(line + 3, end);
        if (startsWith(line, size, "NPL")) return readPlayCount(line + 3, end);
        break;
      case 'S':
        if (startsWith(line, size, "SCB"))
          return readScore(line + 3, end, 0, game_.befTotal, "SCB");
        if (startsWith(line, size, "SCA"))
          return readScore(line + 3, end, 1, game_.aftTotal, "SCA");
        break;
      default:
        break;
    }
    // The writer's own section and comment lines are unknown here by design.
    const std::string_view text(line, size);
    if (text != "Score" && text != "Member" && !isMemberComment(text))
      note(DiagnosticCode::UnknownKeyword);
  }

  static bool isMemberComment(std::string_view line) { return line == kMemberCommentLine.view(); }

  int32_t header(const char* rest, const char* end, const char* what) {
    int32_t value = 0;
    if (fastPaths_ && reader::canonicalHeaderNumber(rest, end, value)) return value;
    const Number n = reader::headerNumber(rest, end);
    if (n.clipped) note(DiagnosticCode::NumberClipped, what);
    return n.value;
  }

  // "GAME": drop the last three characters (the writer's milliseconds), then
  // read the number after the keyword and one separator.
  void readGame(const char* rest, const char* end) {
    const std::ptrdiff_t lineLength = end - rest + 4;
    if (lineLength < 3 + 5) {
      game_.gameTime = 0;
      return;
    }
    const Number n = reader::itemNumber(rest + 1, end - 3);
    if (n.clipped) note(DiagnosticCode::GameTimeClipped);
    game_.gameTime = n.value;
  }

  void readTeamName(TeamRecord& team, const char* rest, const char* end) {
    while (rest < end && *rest == ' ') ++rest;
    std::string_view name(rest, static_cast<size_t>(end - rest));
    if (name.size() > kMaxTeamNameBytes) {
      name = reader::clipText(name, kMaxTeamNameBytes);
      note(DiagnosticCode::TeamNameClipped);
    }
    if (team.name.empty())
      team.name.append(name);  // cheaper than assigning, and the same then
    else
      team.name.assign(name);
    team.hasName = true;  // an empty name too
    team_ = &team;
    memberRow_ = 0;
  }

  void readMemberCount(const char* rest, const char* end) {
    if (!team_) {
      note(DiagnosticCode::MemberCountBeforeTeam);
      return;
    }
    const int32_t count = header(rest, end, "NMM");
    team_->memberCount = std::clamp(count, 0, kMaxMembers);
    if (count != team_->memberCount) note(DiagnosticCode::MemberCountClipped);
  }

  // The member line at `p` and every one right after it before `lines`
  // (the lines that have an LF), counted in line_; gives where the first
  // other line begins. A line in the canonical form is recognised where it
  // stands, without looking for the line's end first; anything else is
  // tokenized. Both feed readMember().
  const char* readMemberLines(const char* p, const char* lines) {
    const char* const limit = bytesEnd();
    // Items of the reader's own, which no store into the record can alias.
    ItemNumbers items;
    for (;;) {
      const char* const rest = p + 3;
      reader::CanonicalMember head{nullptr, 0, 0, {}};
      if (team_ && memberRow_ < kMaxMembers && *rest != '\n')  // more than the keyword
        head = reader::recogniseCanonicalMember(rest + 1, limit, items);
      const char* lf = head.lineFeed;
      if (lf) {
        readMember<true>(head.number, head.name, head.appearanceCount, items, limit);
      } else {
        lf = reader::findLineFeed(rest, limit);
        readMemberLine(rest, lf[-1] == '\r' ? lf - 1 : lf);  // the line holds at least its keyword
      }
      p = lf + 1;
      if (!(p < lines && p[0] == 'M' && p[1] == 'E' && p[2] == 'M')) break;
      ++line_;
    }
    return p;
  }

  // A member line from after its keyword to `end`, by the tokenizer.
  void readMemberLine(const char* rest, const char* end) {
    if (!team_ || memberRow_ >= kMaxMembers)
      return readMember<false>(0, {}, 0, items_, end);  // which notes why, reading no item
    reader::readItemNumbers<false, true>(rest < end ? rest + 1 : rest, end, items_);
    // A member without appearances needs only number, name, 0 and pitches.
    const int32_t n = items_.count >= 3 ? items_.value[2] : 0;
    readMember<false>(items_.value[0], items_.text, n, items_, end);
  }

  // The member line rule: `number`, `name` (which lies before `limit`) and
  // the appearance count `n`, then the items from the entries on in
  // `items`. `kCanonical` tells that they are a canonical line's, which
  // leaves out what such a line cannot hold: clipped or surplus items, a
  // short line, an appearance count outside 0 to 10, an empty number or
  // name; `items` then holds only the items from item 3 on.
  template <bool kCanonical>
  [[gnu::always_inline]] void readMember(int32_t number, std::string_view name, int32_t n,
                                         const ItemNumbers& items, const char* limit) {
    if (!team_) {
      note(DiagnosticCode::MemberBeforeTeam);
      return;
    }
    const int32_t row = memberRow_;
    if (memberRow_ < std::numeric_limits<int32_t>::max()) ++memberRow_;
    if (row >= kMaxMembers) {
      note(DiagnosticCode::TooManyMembers);
      return;
    }
    const auto clippedAt = [&items](int32_t i) { return !kCanonical && items.clippedAt(i); };
    if (!kCanonical && items.truncated) note(DiagnosticCode::TooManyItems, "MEM");
    // A canonical line's count follows from its appearances (and is not
    // stored by its recogniser).
    const int32_t count = kCanonical ? 4 + 3 * n : items.count;
    if (!kCanonical && (count < 4 || (n != 0 && count < 7))) {
      note(DiagnosticCode::MemberTooFewItems);
      return;
    }
    bool clipped = clippedAt(2);
    MemberRecord& member = team_->members[static_cast<size_t>(row)];
    if (!kCanonical && items.firstEmpty) {
      member.number = kNone;
    } else {
      member.number = number;
      clipped |= clippedAt(0);
    }
    if (!kCanonical && name.empty())
      member.name = "xxx";
    else
      copyName(member.name, name, limit);

    int32_t entries = kCanonical ? n : std::clamp(n, 0, kMaxAppearances);
    if (!kCanonical && n < 0) note(DiagnosticCode::NegativeAppearanceCount);
    if (!kCanonical && n > kMaxAppearances) note(DiagnosticCode::TooManyAppearances);
    const int64_t needed = 4 + 3 * int64_t{std::max(n, 0)};
    int32_t pitchItem = static_cast<int32_t>(needed - 1);
    if (!kCanonical && count < needed) {
      // A short line: keep the whole entries that fit before the last item,
      // which the writer always makes the pitch count.
      entries = std::min(entries, (count - 4) / 3);
      pitchItem = count - 1;
      note(DiagnosticCode::MemberLineShort);
    }
    for (int32_t j = 0; j < entries; ++j) {
      Appearance& entry = member.appearances[static_cast<size_t>(j)];
      const int32_t first = 3 + 3 * j;
      entry.start = items.value[first];
      entry.position = items.value[first + 1];
      entry.order = items.value[first + 2];
    }
    // Only the items the member took count.
    if (!kCanonical && items.anyClipped)
      for (int32_t k = 3; k < 3 + 3 * entries; ++k) clipped |= clippedAt(k);
    member.appearanceCount = entries;
    member.pitchCount = items.value[pitchItem];
    clipped |= clippedAt(pitchItem);
    if (clipped) note(DiagnosticCode::ItemClipped, "MEM");
  }

  void readScore(const char* rest, const char* end, int32_t parity, int32_t& total,
                 const char* what) {
    if (!(fastPaths_ && reader::recogniseCanonicalScore(rest, end, items_)))
      reader::readItemNumbers<true, false>(rest, end, items_);
    if (items_.truncated) note(DiagnosticCode::TooManyItems, what);
    const int32_t count = items_.count;
    if (count == 0) {
      note(DiagnosticCode::ScoreWithoutItems, what);
      return;
    }
    const int32_t innings = count - 1;
    const int32_t kept = std::min(innings, kHalfInningSlots / 2);
    if (innings > kept) note(DiagnosticCode::TooManyInnings, what);
    bool clipped = false;
    for (int32_t k = 0; k < kept; ++k) {
      game_.halfRuns[static_cast<size_t>(2 * k + parity)] = items_.value[k];
      clipped |= items_.clippedAt(k);
    }
    total = items_.value[innings];
    clipped |= items_.clippedAt(innings);
    if (clipped) note(DiagnosticCode::ItemClipped, what);
  }

  void readPlayCount(const char* rest, const char* end) {
    int32_t count = header(rest, end, "NPL");
    if (count < 0) {
      note(DiagnosticCode::NegativePlayCount);
      count = 0;
    }
    // The play lines after this one: each takes at least "PLY" and the line
    // feed before it (this line's own for the first), so the bytes left
    // hold at most a quarter as many.
    const int64_t after = lastLineCopy_ ? 0 : bytesEnd() - end;
    const int64_t bound =
        std::min<int64_t>(kMaxPlays, std::max<int64_t>(kMinPlayBound, after / kShortestPlayLine));
    if (count > bound) {
      if (diagnostics_)
        diagnostics_->add({line_, DiagnosticCode::PlayCountClipped, false, "NPL", bound});
      count = static_cast<int32_t>(bound);
    }
    // Every count replaces the plays, yet reading stays linear whatever the
    // counts say: a row is cleared when a line fills it (or when run() finds
    // it unfilled), and the list only grows, to the largest count; run()
    // cuts it to the last one. The first count takes the reused rows, if any.
    std::vector<PlayRecord>& plays = game_.plays;
    if (plays.empty() && spareRows_ && !spareRows_->empty()) {
      plays.swap(*spareRows_);
      usedRows_ = plays.size();
    }
    usedRows_ = std::max(usedRows_, static_cast<size_t>(playRow_));
    if (static_cast<size_t>(count) > plays.size()) plays.resize(static_cast<size_t>(count));
    playCount_ = count;
    playRow_ = 0;
    sawPlayCount_ = true;
    playCountLine_ = line_;
    if (playLines_ && playLines_->size() < plays.size()) playLines_->resize(plays.size());
  }

  // The play line rule. Reads a play line from after its keyword to `end`,
  // or, when `end` is null, to the end playLineEnd() finds, the canonical
  // form first.
  // Without `kLines`, playLines_ must be null: a batch's reading, whose
  // play lines do without the test.
  template <bool kLines>
  void readPlay(const char* rest, const char* end) {
    if (playRow_ >= playCount_) {  // so too before any NPL line, when both are 0
      if (!sawPlayCount_)
        note(DiagnosticCode::PlayBeforeCount);
      else
        note(DiagnosticCode::PlayBeyondCount, true);
      return;
    }
    // A row is filled once after its NPL line. One that held a play before
    // gets an empty list and empty texts, and the fields that the line does
    // not fill their values of a new play.
    const size_t row = static_cast<size_t>(playRow_++);
    if (kLines && playLines_) (*playLines_)[row] = line_;
    PlayRecord& play = game_.plays[row];
    if (row < usedRows_) {
      play.scored.clear();
      play.pitchSequence.clear();
      play.fieldingText.clear();
    }

    const char* p = rest;
    while (*p == ' ') ++p;  // the keyword's separator; the byte at the end is no space
    // A line read where it stands (not a copy of the last one) may be looked
    // at four bytes at a time: in place when far enough from the end of the
    // bytes, else in a copy.
    const char* const limit = bytesEnd();
    if (end) return readPlayNumbers(play, p, end, 0);
    if (limit - p < kLeadingBytes) return readPlayNearEnd(play, p);
    // The twenty fields and the scored count, in item order.
    const reader::LeadingNumbers numbers = reader::recogniseLeadingNumbers(p, limit, slotsOf(play));
    if (numbers.count < kPlayNumbers)
      return readPlayNumbers(play, numbers.next, nullptr, numbers.count);
    const int32_t scoredCount = numbers.scoredCount;
    storePlayNumbers(play, kPlayNumbers);
    if (!readCanonicalTail(play, numbers.next, limit, scoredCount))
      readPlayRest(play, numbers.next, nullptr, scoredCount, false);
  }

  // readPlay() for a line with an LF that starts at `p`, too near the end
  // of the bytes for the recogniser to read in place: it reads a copy of
  // the bytes left (the last line of most files), with spare bytes after
  // it, and when the line leaves the canonical form, the tokenizer reads it
  // where it stands from its first item on.
  [[gnu::noinline]] void readPlayNearEnd(PlayRecord& play, const char* p) {
    char copy[kLeadingBytes + ShortText::kInlineBytes] = {};
    const size_t size = static_cast<size_t>(bytesEnd() - p);  // < kLeadingBytes
    std::memcpy(copy, p, size);
    const char* const copyEnd = copy + sizeof copy;
    const reader::LeadingNumbers numbers =
        reader::recogniseLeadingNumbers(copy, copyEnd, slotsOf(play));
    if (numbers.count == kPlayNumbers) {
      storePlayNumbers(play, kPlayNumbers);
      // The texts are copied out of `copy` here; the tokenizer reads the
      // fields again when the tail is not in the canonical form.
      if (readCanonicalTailOutOfLine(play, numbers.next, copyEnd, numbers.scoredCount)) {
        playEnd_ = p + (playEnd_ - copy);
        playLineFeed_ = p + (playLineFeed_ - copy);
        return;
      }
    }
    readPlayNumbers(play, p, nullptr, 0);
  }

  // The rest of readPlay() from the leading item `count` at `p` on, by the
  // tokenizer, the items before it in the play's fields.
  [[gnu::noinline]] void readPlayNumbers(PlayRecord& play, const char* p, const char* end,
                                         int32_t count) {
    const PlayNumberSlots values = slotsOf(play);
    int32_t scoredCount = 0;
    bool clipped = false;
    for (; count < kPlayNumbers; ++count) {
      int32_t& value = count < 20 ? values[count] : scoredCount;
      if (reader::plainItem(p, value)) continue;
      if (!end) end = playLineEnd(p);
      p = reader::nextNumberItem<true>(p, end, value, clipped);
      if (!p) break;
    }
    storePlayNumbers(play, count);
    if (count < 20) note(DiagnosticCode::PlayTooFewItems);
    if (count <= 20) {
      keepFielderDigits(play);
      if (clipped) note(DiagnosticCode::ItemClipped, "PLY");
      return;
    }
    if (!end && !clipped && readCanonicalTailOutOfLine(play, p, bytesEnd(), scoredCount)) return;
    readPlayRest(play, p, end, scoredCount, clipped);
  }

  // The rest of a play line from after its scored count at `p` to `end` (or
  // to the end playLineEnd() finds), by the tokenizer; `clipped` tells
  // whether a number before was clipped.
  [[gnu::noinline]] void readPlayRest(PlayRecord& play, const char* p, const char* end,
                                      int32_t scoredCount, bool clipped) {
    // The scored list, then the texts. A count the line cannot back leaves
    // the list at "none", and the texts are read from item 21 on.
    if (!end) end = playLineEnd(p);
    Items<true> items(p, end, kMaxItems - kPlayNumbers);
    const Items<true> afterCount = items;
    bool shortList = false;
    if (scoredCount > 0) {
      const int32_t most = afterCount.left();
      int32_t runners[kMaxItems];
      int32_t got = 0;
      bool runnersClipped = false;
      if (scoredCount <= most)
        while (got < scoredCount && items.number(runners[got], runnersClipped)) ++got;
      if (got == scoredCount) {
        storeScored(play, runners, got);
        clipped |= runnersClipped;
      } else {
        shortList = true;
        play.scored.assign(static_cast<size_t>(std::min(scoredCount, kMaxItems)), kNone);
        items = afterCount;
      }
    }
    readPlayTexts(play, items, clipped);
    if (items.truncated()) note(DiagnosticCode::TooManyItems, "PLY");
    if (scoredCount < 0) note(DiagnosticCode::NegativeScoredCount);
    if (shortList) note(DiagnosticCode::ScoredListShort);
    if (clipped) note(DiagnosticCode::ItemClipped, "PLY");
  }

  // The pitch sequence and the fielding text, each after its length item,
  // by the tokenizer; a text is present only when its length is above 0.
  static void readPlayTexts(PlayRecord& play, Items<true>& items, bool& clipped) {
    int32_t length = 0;
    std::string_view sequence;
    std::string_view fielding;
    bool hasFielding = false;
    if (items.number(length, clipped) && (length <= 0 || items.text(sequence)))
      hasFielding = items.number(length, clipped) && length > 0 && items.text(fielding);
    storePlayTexts<false>(play, sequence, fielding, hasFielding, nullptr);
  }

  // The rest of a play line after its scored count at `p`, when it is in
  // the canonical form: the scored runners and the texts go into `play`,
  // whose list and texts are empty, and the line's end is found; gives
  // false, having changed nothing, for anything else. `limit` is the end of
  // the bytes, which no load passes.
  [[gnu::always_inline]] bool readCanonicalTail(PlayRecord& play, const char* p, const char* limit,
                                                int32_t scoredCount) {
    if (scoredCount != 0) return readCanonicalRunners(play, p, limit, scoredCount);
    CanonicalTexts texts;
    if (!reader::recogniseCanonicalTexts(p, limit, texts)) return false;
    storeCanonicalTexts(play, texts, limit);
    return true;
  }

  // readCanonicalTail() for the lines that leave the path of most plays:
  // built in once there, it keeps readPlay() small enough for the inliner.
  [[gnu::noinline]] bool readCanonicalTailOutOfLine(PlayRecord& play, const char* p,
                                                    const char* limit, int32_t scoredCount) {
    return readCanonicalTail(play, p, limit, scoredCount);
  }

  // readCanonicalTail() for a play that scored runners (or a count out of
  // range), away from the path of most plays.
  [[gnu::noinline]] bool readCanonicalRunners(PlayRecord& play, const char* p, const char* limit,
                                              int32_t scoredCount) {
    int32_t runners[reader::kMostCanonicalRunners];
    p = reader::recogniseCanonicalRunners(p, scoredCount, runners);
    CanonicalTexts texts;
    if (!p || !reader::recogniseCanonicalTexts(p, limit, texts)) return false;
    storeScored(play, runners, scoredCount);
    storeCanonicalTexts(play, texts, limit);
    return true;
  }

  [[gnu::always_inline]] void storeCanonicalTexts(PlayRecord& play, const CanonicalTexts& texts,
                                                  const char* limit) {
    static_assert(ShortText::kInlineBytes == reader::kSequenceRoomBytes);
    storePlayTexts<true>(play, texts.pitchSequence, texts.fieldingText, !texts.fieldingText.empty(),
                         limit, texts.sequenceRoom);
    playEnd_ = texts.end;
    playLineFeed_ = texts.lineFeed;
  }

  std::string_view bytes_;
  GameRecord& game_;
  Diagnostics* diagnostics_;
  bool fastPaths_ = reader::fastPathsEnabled();
  int32_t line_ = 0;
  TeamRecord* team_ = nullptr;
  int32_t memberRow_ = 0;
  int32_t playRow_ = 0;
  int32_t playCount_ = 0;               // the last NPL count; the list may be longer while reading
  std::vector<PlayRecord>* spareRows_;  // may be null
  std::vector<int32_t>* playLines_;     // may be null
  int32_t playCountLine_ = 0;           // the line of the last NPL
  // Leading rows that may differ from a new play's value: rows that held a
  // play before (a record handed in with plays counts them all).
  size_t usedRows_ = game_.plays.size();
  bool sawPlayCount_ = false;
  bool lastLineCopy_ = false;  // the line handled is a copy of the last, without a line feed
  ItemNumbers items_;
  const char* playEnd_ = nullptr;  // of the play line being read, once found
  const char* playLineFeed_ = nullptr;
};

// The one body of the reader that every entry below calls, so that it is
// compiled once.
[[gnu::noinline]] bool runReader(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics,
                                 std::vector<PlayRecord>* spareRows,
                                 std::vector<int32_t>* playLines) {
  return Reader(bytes, game, diagnostics, spareRows, playLines).run();
}

}  // namespace

bool parse(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics) {
  return runReader(bytes, game, diagnostics, nullptr, nullptr);
}

bool parse(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics,
           std::vector<int32_t>& playLines) {
  return runReader(bytes, game, diagnostics, nullptr, &playLines);
}

bool reader::parseIntoRows(std::string_view bytes, GameRecord& game, Diagnostics* diagnostics,
                           std::vector<PlayRecord>& rows) {
  return runReader(bytes, game, diagnostics, &rows, nullptr);
}

Status load(const std::string& path, GameRecord& game, Diagnostics* diagnostics) {
  FileBytes bytes;
  Status status = readFile(path, bytes);
  if (!status.ok()) return status;
  parse(bytes.view(), game, diagnostics);
  return Status::Ok();
}

}  // namespace nubara
