/*
 * Stores the oddities of one reading within bounded memory and turns them into text on demand.
 * add() fills the whole-diagnostic list first and folds later arrivals into counted groups, so no
 * group exists until that list is full. The text functions find the code's row through kByCode,
 * pick a language and let appendFormatted() fill in the keyword and number. The row order must
 * therefore follow the DiagnosticCode enum.
 */
#include "common/diagnostics.h"

#include <algorithm>
#include <array>

namespace nubara {
namespace {

// The texts of one code. "%k" stands for the line's keyword. `english` is
// byte for byte what nubara-report has always printed, which scripts read.
// A member's own detail, the count it kept, follows as `*Detail` with "%n".
struct ReasonTexts {
  DiagnosticCode code;
  const char* english;
  const char* japanese;
  // Empty by default, so a row without a detail appends nothing after its main text.
  const char* englishDetail = "";
  const char* japaneseDetail = "";
};

// A new code needs a row here at the position of its enum value. Both languages use the same
// placeholders, which appendFormatted() expands.
constexpr ReasonTexts kReasonTexts[] = {
    {DiagnosticCode::UnknownKeyword, "line ignored: no known keyword",
     "既知のキーワードで始まらない行なので読み飛ばしました"},
    {DiagnosticCode::EmptyLineStops, "empty line: reading stops here; later lines are not read",
     "空行があるので、ここで読み込みを終えました。後の行は読んでいません"},
    {DiagnosticCode::NumberClipped, "%k: number out of range, clipped",
     "%k の数が範囲を超えるので、範囲の端の値にしました"},
    {DiagnosticCode::GameTimeClipped, "GAME: time out of range, clipped",
     "GAME の日時が範囲を超えるので、範囲の端の値にしました"},
    {DiagnosticCode::TeamNameClipped, "team name longer than 255 bytes, clipped",
     "チーム名が 255 バイトを超えるので、255 バイトまでを読みました"},
    {DiagnosticCode::MemberCountBeforeTeam, "NMM before any team line: ignored",
     "NMM 行がチームの行 (TNA) より前にあるので読み飛ばしました"},
    {DiagnosticCode::MemberCountClipped, "NMM: member count outside 0-24, clipped",
     "NMM の人数が 0～24 の外なので、範囲の端の値にしました"},
    {DiagnosticCode::MemberBeforeTeam, "MEM before any team line: ignored",
     "MEM 行がチームの行 (TNA) より前にあるので読み飛ばしました"},
    {DiagnosticCode::TooManyMembers, "MEM: more than 24 members for the team; line ignored",
     "1 チーム 24 人を超える MEM 行なので読み飛ばしました"},
    {DiagnosticCode::TooManyItems, "%k line has more than 128 items; the rest are ignored",
     "%k 行の項目が 128 を超えるので、超えた分を読み飛ばしました"},
    {DiagnosticCode::MemberTooFewItems,
     "MEM line with too few items: member not read, its row is skipped",
     "MEM 行の項目が足りないので、選手を読まずにその行の番を飛ばしました"},
    {DiagnosticCode::NegativeAppearanceCount, "MEM: negative appearance count read as 0",
     "MEM の出場回数が負なので 0 回としました"},
    {DiagnosticCode::TooManyAppearances, "MEM: more than 10 appearances; the first 10 are kept",
     "MEM の出場回数が 10 回を超えるので、初めの 10 回を読みました"},
    {DiagnosticCode::MemberLineShort,
     "MEM line shorter than its appearance count needs; the entries it holds are kept",
     "MEM 行が出場回数の分より短いので、書かれている分だけを読みました"},
    {DiagnosticCode::ItemClipped, "%k line: a number out of range was clipped",
     "%k 行の数が範囲を超えるので、範囲の端の値にしました"},
    {DiagnosticCode::ScoreWithoutItems, "%k line without items: ignored",
     "%k 行に項目がないので読み飛ばしました"},
    {DiagnosticCode::TooManyInnings, "%k: more than 18 innings; the extra ones are ignored",
     "%k の回が 18 回を超えるので、超えた分を読み飛ばしました"},
    {DiagnosticCode::NegativePlayCount, "NPL: negative play count read as 0",
     "NPL のプレー数が負なので 0 としました"},
    {DiagnosticCode::PlayCountClipped, "NPL: play count larger than the file can hold, clipped",
     "NPL のプレー数がファイルに書ける数を超えるので減らしました", " to %n", " (%n プレー)"},
    {DiagnosticCode::PlayBeforeCount, "PLY before any NPL line: ignored",
     "PLY 行が NPL 行より前にあるので読み飛ばしました"},
    {DiagnosticCode::PlayBeyondCount, "PLY: more plays than the NPL count; line ignored",
     "PLY 行が NPL のプレー数より多いので、超えた行を読み飛ばしました"},
    {DiagnosticCode::PlayTooFewItems,
     "PLY line with fewer than 20 items: the missing fields keep their defaults",
     "PLY 行の項目が 20 に足りないので、ない項目は初期値のままにしました"},
    {DiagnosticCode::NegativeScoredCount, "PLY: negative scored count read as 0",
     "PLY の得点者数が負なので 0 人としました"},
    {DiagnosticCode::ScoredListShort,
     "PLY: scored count larger than the runners listed; the missing runners are none",
     "PLY の得点者数が書かれた走者より多いので、足りない走者はなしとしました"},
};

// The table's entries in code order, checked as it is built: a code
// without its entry, or out of place, stops the build.
constexpr std::array<const ReasonTexts*, kDiagnosticCodes> kByCode = [] {
  // Equal sizes keep the loop below inside the table; with the order check they also rule out a
  // code listed twice.
  static_assert(std::size(kReasonTexts) == kDiagnosticCodes, "one entry per code");
  std::array<const ReasonTexts*, kDiagnosticCodes> byCode{};
  for (size_t i = 0; i < kDiagnosticCodes; ++i) {
    // Reaching a throw during constant evaluation is not a constant expression, so a misplaced row
    // becomes a compile error and nothing is thrown at run time.
    if (static_cast<size_t>(kReasonTexts[i].code) != i) throw "the table is out of code order";
    byCode[i] = &kReasonTexts[i];
  }
  return byCode;
}();

const ReasonTexts& textsOf(DiagnosticCode code) {
  const size_t index = static_cast<size_t>(code);
  // A value outside the enum falls back to the first row, UnknownKeyword, instead of reading past
  // the array.
  return *kByCode[index < kDiagnosticCodes ? index : 0];
}

// `format` with "%k" replaced by `keyword` and "%n" by `number`, appended to `out`.
void appendFormatted(std::string& out, std::string_view format, std::string_view keyword,
                     int64_t number) {
  for (size_t i = 0; i < format.size(); ++i) {
    // The length test comes before the look at the next character, so a "%" at the very end is
    // copied as it stands, like one followed by another letter.
    if (format[i] == '%' && i + 1 < format.size() &&
        (format[i + 1] == 'k' || format[i + 1] == 'n')) {
      if (format[i + 1] == 'k')
        out.append(keyword);
      else
        out += std::to_string(number);
      // Steps over the placeholder's letter; the loop's own increment steps over the "%".
      ++i;
    } else {
      out.push_back(format[i]);
    }
  }
}

// The flag is part of the match, so one group never mixes members that drop content with members
// that do not, and dropsContent() can trust the group's single flag.
bool sameGroup(const DiagnosticGroup& group, const Diagnostic& diagnostic) {
  return group.code == diagnostic.code && group.keyword == diagnostic.keyword &&
         group.dropsContent == diagnostic.dropsContent;
}

}  // namespace

void Diagnostics::add(const Diagnostic& diagnostic) {
  if (listed_.size() < kListedLimit) {
    listed_.push_back(diagnostic);
    return;
  }
  // Counted before the group search because both ways out below need it; total() adds this to the
  // listed size.
  ++unlistedCount_;
  // Groups are few (the codes, times a few keywords): a look along them all
  // costs less than any index would.
  for (DiagnosticGroup& group : unlisted_) {
    if (sameGroup(group, diagnostic)) {
      ++group.count;
      group.lastLine = diagnostic.line;
      return;
    }
  }
  // A new group starts with a count of 1 and the same line as first and last; later members move
  // only lastLine.
  unlisted_.push_back({diagnostic.code, diagnostic.keyword, diagnostic.dropsContent, 1,
                       diagnostic.line, diagnostic.line});
}

bool Diagnostics::dropsContent() const {
  for (const Diagnostic& diagnostic : listed_)
    if (diagnostic.dropsContent) return true;
  for (const DiagnosticGroup& group : unlisted_)
    if (group.dropsContent) return true;
  return false;
}

// The counts are only moved between groups, so unlistedCount_ and total() stay as they were.
void Diagnostics::forgetDroppedContent() {
  for (Diagnostic& diagnostic : listed_) diagnostic.dropsContent = false;
  // Groups that now differ only in the flag become one, in the place of the first.
  std::vector<DiagnosticGroup> merged;
  for (DiagnosticGroup group : unlisted_) {
    group.dropsContent = false;
    DiagnosticGroup* same = nullptr;
    // There is at most one match, since a group is added to `merged` only when none of its code
    // and keyword is there yet.
    for (DiagnosticGroup& kept : merged)
      if (kept.code == group.code && kept.keyword == group.keyword) same = &kept;
    if (same) {
      same->count += group.count;
      // The two line ranges may overlap or nest, so both ends are compared: 1200-1900 with
      // 1100-1500 gives 1100-1900.
      same->firstLine = std::min(same->firstLine, group.firstLine);
      same->lastLine = std::max(same->lastLine, group.lastLine);
    } else {
      merged.push_back(group);
    }
  }
  unlisted_ = std::move(merged);
}

void Diagnostics::clear() {
  listed_.clear();
  unlisted_.clear();
  unlistedCount_ = 0;
}

std::string diagnosticReason(const Diagnostic& diagnostic, Language language) {
  const ReasonTexts& texts = textsOf(diagnostic.code);
  const bool english = language == Language::English;
  std::string out;
  appendFormatted(out, english ? texts.english : texts.japanese, diagnostic.keyword,
                  diagnostic.number);
  // The detail goes directly after the main text, so a PlayCountClipped with number 1200 ends in
  // "clipped to 1200".
  appendFormatted(out, english ? texts.englishDetail : texts.japaneseDetail, diagnostic.keyword,
                  diagnostic.number);
  return out;
}

std::string groupReason(const DiagnosticGroup& group, Language language) {
  const ReasonTexts& texts = textsOf(group.code);
  std::string out;
  // The 0 is only a filler: the main texts contain no "%n", which occurs in the details alone.
  appendFormatted(out, language == Language::English ? texts.english : texts.japanese,
                  group.keyword, 0);
  return out;
}

// Works on the decimal text and not on the value, so the lowest int64_t needs no negation that
// would overflow.
std::string groupedNumber(int64_t value) {
  const std::string digits = std::to_string(value);
  const size_t sign = value < 0 ? 1 : 0;
  std::string out = digits.substr(0, sign);
  for (size_t i = sign; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three, but not before the first digit.
    // 15999000 has 8 digits, so commas fall at i = 2 and i = 5; -123456 gives "-123,456" without a
    // comma after the sign.
    if (i > sign && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace nubara
