#pragma once

// What a reading found odd in a file, kept as values: a code, the line and
// any detail. The texts are made only where they are shown, in English for
// nubara-report and in Japanese for the windows, from one table.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nubara {

// Why a line was skipped, clipped or stopped the reading. Each code has one
// entry in the table of texts (diagnosticReason()).
enum class DiagnosticCode : uint8_t {
  UnknownKeyword,           // a line that starts with no keyword
  EmptyLineStops,           // an empty line: the reading stops there
  NumberClipped,            // a header number (keyword) out of the int32 range
  GameTimeClipped,          // the GAME time out of range
  TeamNameClipped,          // a team name over 255 bytes
  MemberCountBeforeTeam,    // NMM before any TNA line
  MemberCountClipped,       // NMM outside 0-24
  MemberBeforeTeam,         // MEM before any TNA line
  TooManyMembers,           // a 25th MEM line for a team
  TooManyItems,             // a line (keyword) of more than 128 items
  MemberTooFewItems,        // a MEM line too short to give a member
  NegativeAppearanceCount,  // MEM's appearance count below 0
  TooManyAppearances,       // MEM's appearance count above 10
  MemberLineShort,          // a MEM line shorter than its appearance count needs
  ItemClipped,              // an item number (keyword line) out of the int32 range
  ScoreWithoutItems,        // an SCB or SCA line (keyword) without items
  TooManyInnings,           // a score line (keyword) of more than 18 innings
  NegativePlayCount,        // NPL below 0
  PlayCountClipped,         // NPL above what the file can hold (number: the count kept)
  PlayBeforeCount,          // PLY before any NPL line
  PlayBeyondCount,          // more PLY lines than the NPL count
  PlayTooFewItems,          // a PLY line of fewer than 20 items
  NegativeScoredCount,      // PLY's scored count below 0
  ScoredListShort,          // PLY's scored count above the runners listed
};

// The number of codes: every value below it is a code.
inline constexpr size_t kDiagnosticCodes = static_cast<size_t>(DiagnosticCode::ScoredListShort) + 1;

// One recoverable oddity found while reading a file.
struct Diagnostic {
  Diagnostic() = default;
  Diagnostic(int32_t line, DiagnosticCode code, bool dropsContent = false,
             std::string_view keyword = {}, int64_t number = 0)
      : line(line), code(code), dropsContent(dropsContent), keyword(keyword), number(number) {}

  int32_t line = 0;  // 1-based
  DiagnosticCode code = DiagnosticCode::UnknownKeyword;
  // The game read lacks content that the file holds, so that saving it over
  // the file would lose that content: the lines after a blank line that
  // stopped the reading, or plays beyond what the record kept.
  bool dropsContent = false;
  // The keyword of the line, for the codes whose text names one; a text of
  // static storage (the reader's own), empty otherwise.
  std::string_view keyword;
  int64_t number = 0;  // for PlayCountClipped, the count kept

  bool operator==(const Diagnostic&) const = default;
};

// Diagnostics past the listed ones, counted: one group per code, keyword
// and dropsContent, with the lines of its first and last member.
struct DiagnosticGroup {
  DiagnosticCode code = DiagnosticCode::UnknownKeyword;
  std::string_view keyword;
  bool dropsContent = false;
  int64_t count = 0;
  int32_t firstLine = 0;
  int32_t lastLine = 0;

  bool operator==(const DiagnosticGroup&) const = default;
};

// The diagnostics of one reading, with memory that does not grow with the
// file: the first kListedLimit are kept whole, in order; the rest are only
// counted in groups. A file of millions of junk lines costs a few groups.
class Diagnostics {
 public:
  static constexpr size_t kListedLimit = 1000;

  // Keeps `diagnostic` whole while fewer than kListedLimit are, else counts
  // it in its group.
  void add(const Diagnostic& diagnostic);

  // The diagnostics kept whole, in the order added (at most kListedLimit).
  const std::vector<Diagnostic>& listed() const { return listed_; }
  // The groups of the rest, in the order their first member was added.
  const std::vector<DiagnosticGroup>& unlisted() const { return unlisted_; }
  // Every diagnostic added, listed or counted.
  int64_t total() const { return static_cast<int64_t>(listed_.size()) + unlistedCount_; }
  bool empty() const { return listed_.empty(); }

  // The listed ones, as a vector gives them.
  size_t size() const { return listed_.size(); }
  const Diagnostic& operator[](size_t i) const { return listed_[i]; }
  const Diagnostic& back() const { return listed_.back(); }
  std::vector<Diagnostic>::const_iterator begin() const { return listed_.begin(); }
  std::vector<Diagnostic>::const_iterator end() const { return listed_.end(); }

  // Whether any diagnostic, listed or counted, is marked dropsContent.
  bool dropsContent() const;
  // Clears dropsContent everywhere: the content is no longer the file's.
  void forgetDroppedContent();
  void clear();

  bool operator==(const Diagnostics&) const = default;

 private:
  std::vector<Diagnostic> listed_;
  std::vector<DiagnosticGroup> unlisted_;
  int64_t unlistedCount_ = 0;
};

// The languages the texts of a diagnostic are made in.
enum class Language { English, Japanese };

// The reason of `diagnostic` in `language`, UTF-8 without a line end: the
// English is what nubara-report has always printed ("line ignored: no known
// keyword"); the Japanese is what the windows show.
std::string diagnosticReason(const Diagnostic& diagnostic, Language language);

// The reason shared by the members of a group: diagnosticReason() without
// the detail a member alone has (the count that PlayCountClipped kept).
std::string groupReason(const DiagnosticGroup& group, Language language);

// `value` with its thousands separated by commas: 15,999,000.
std::string groupedNumber(int64_t value);

}  // namespace nubara
