/*
 * Checks how problems met in reading a game file are worded and how they are stored. A table of
 * sample diagnostics goes through diagnosticReason in both languages, and withoutKeywords strips
 * the file's own terms from the Japanese so that a Latin letter left over betrays untranslated
 * text. A second test floods a Diagnostics list with three million entries: the first ones stay
 * whole, and the rest survive only as groups with a count and a first and last line. Such groups
 * get their wording from groupReason, and groupedNumber sets the commas in large numbers.
 */
#include "common/diagnostics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nubara {
namespace {

// The keywords of the game file, which a Japanese text may name as they are.
constexpr std::string_view kFileKeywords[] = {"tmf curBatter",
                                              "tmf curPitcher",
                                              "tml curBatter",
                                              "tml curPitcher",
                                              "gameset",
                                              "GAME",
                                              "TNA",
                                              "NMM",
                                              "MEM",
                                              "SCB",
                                              "SCA",
                                              "NPL",
                                              "PLY"};

// `text` without the file's keywords: what is left must not be English.
std::string withoutKeywords(std::string text) {
  for (const std::string_view keyword : kFileKeywords) {
    // Searches again after each erase until the keyword is gone. Keywords must not be empty: an
    // empty one would be found at 0 for ever.
    for (size_t at; (at = text.find(keyword)) != std::string::npos;) text.erase(at, keyword.size());
  }
  return text;
}

// Every code, with a keyword where its text names one: the English text is
// what nubara-report has always printed (scripts read it), and the Japanese
// one is Japanese but for the file's keywords.
TEST(DiagnosticTexts, EveryCodeHasItsEnglishAndAJapaneseText) {
  struct Case {
    Diagnostic diagnostic;
    const char* english;
  };
  using C = DiagnosticCode;
  // A row gives the line, the code, whether content is lost, the keyword and the limit, as far as
  // its text needs them. Rows without a keyword have texts that name theirs outright, such as
  // "GAME" or "NMM".
  const Case cases[] = {
      {{1, C::UnknownKeyword}, "line ignored: no known keyword"},
      {{1, C::EmptyLineStops}, "empty line: reading stops here; later lines are not read"},
      {{1, C::NumberClipped, false, "tmf curPitcher"},
       "tmf curPitcher: number out of range, clipped"},
      {{1, C::GameTimeClipped}, "GAME: time out of range, clipped"},
      {{1, C::TeamNameClipped}, "team name longer than 255 bytes, clipped"},
      {{1, C::MemberCountBeforeTeam}, "NMM before any team line: ignored"},
      {{1, C::MemberCountClipped}, "NMM: member count outside 0-24, clipped"},
      {{1, C::MemberBeforeTeam}, "MEM before any team line: ignored"},
      {{1, C::TooManyMembers}, "MEM: more than 24 members for the team; line ignored"},
      {{1, C::TooManyItems, false, "SCA"},
       "SCA line has more than 128 items; the rest are ignored"},
      {{1, C::MemberTooFewItems},
       "MEM line with too few items: member not read, its row is skipped"},
      {{1, C::NegativeAppearanceCount}, "MEM: negative appearance count read as 0"},
      {{1, C::TooManyAppearances}, "MEM: more than 10 appearances; the first 10 are kept"},
      {{1, C::MemberLineShort},
       "MEM line shorter than its appearance count needs; the entries it holds are kept"},
      {{1, C::ItemClipped, false, "PLY"}, "PLY line: a number out of range was clipped"},
      {{1, C::ScoreWithoutItems, false, "SCB"}, "SCB line without items: ignored"},
      {{1, C::TooManyInnings, false, "SCB"},
       "SCB: more than 18 innings; the extra ones are ignored"},
      {{1, C::NegativePlayCount}, "NPL: negative play count read as 0"},
      {{1, C::PlayCountClipped, false, "NPL", 4096},
       "NPL: play count larger than the file can hold, clipped to 4096"},
      {{1, C::PlayBeforeCount}, "PLY before any NPL line: ignored"},
      {{1, C::PlayBeyondCount, true}, "PLY: more plays than the NPL count; line ignored"},
      {{1, C::PlayTooFewItems},
       "PLY line with fewer than 20 items: the missing fields keep their defaults"},
      {{1, C::NegativeScoredCount}, "PLY: negative scored count read as 0"},
      {{1, C::ScoredListShort},
       "PLY: scored count larger than the runners listed; the missing runners are none"},
  };
  std::set<DiagnosticCode> seen;
  std::set<std::string> japaneseTexts;
  for (const Case& c : cases) {
    const Diagnostic& d = c.diagnostic;
    seen.insert(d.code);
    EXPECT_EQ(diagnosticReason(d, Language::English), c.english);
    const std::string japanese = diagnosticReason(d, Language::Japanese);
    // The set refuses a text it already holds, so a Japanese text copied from one code to another
    // is caught here.
    EXPECT_TRUE(japaneseTexts.insert(japanese).second) << "two codes share " << japanese;
    const std::string rest = withoutKeywords(japanese);
    bool japaneseCharacter = false;
    for (const char ch : rest) {
      // Plain char may be signed, and a byte from 0x80 up would then be negative and fail the
      // comparison below.
      const auto byte = static_cast<unsigned char>(ch);
      japaneseCharacter |= byte >= 0x80;
      // Only ASCII letters are barred; digits and punctuation may stay, so limits such as 128 or
      // 4096 pass.
      EXPECT_FALSE((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'))
          << "English left in " << japanese;
    }
    EXPECT_TRUE(japaneseCharacter) << c.english;
    if (!d.keyword.empty()) {
      EXPECT_NE(japanese.find(d.keyword), std::string::npos) << japanese;
    }
  }
  // `seen` is a set, so a code listed twice cannot make up for one that has no row.
  EXPECT_EQ(seen.size(), kDiagnosticCodes) << "a code without a row here";

  // A group's text leaves out what one member alone says.
  const DiagnosticGroup clipped{C::PlayCountClipped, "NPL", false, 3, 5, 9};
  EXPECT_EQ(groupReason(clipped, Language::English),
            "NPL: play count larger than the file can hold, clipped");
  EXPECT_EQ(groupReason(clipped, Language::Japanese).find("4096"), std::string::npos);
  // The keyword still belongs in a group's text, since entries with different keywords fall into
  // different groups.
  EXPECT_EQ(groupReason({C::TooManyItems, "MEM", false, 2, 1, 2}, Language::English),
            "MEM line has more than 128 items; the rest are ignored");
}

// However many lines a file has, the list keeps the first ones and counts
// the rest per code, keyword and what the save would lose.
TEST(Diagnostics, KeepsTheFirstWholeAndCountsTheRestPerReason) {
  Diagnostics diagnostics;
  const int32_t lines = 3'000'000;
  for (int32_t line = 1; line <= lines; ++line) {
    // Every thousandth line is a clipped item: "SCA" when the number divides by 2000, else "SCB".
    // That makes 1500 of each among 3,000,000 lines, and 2,997,000 unknown keywords.
    if (line % 1000 == 0)
      diagnostics.add({line, DiagnosticCode::ItemClipped, false, line % 2000 ? "SCB" : "SCA"});
    else
      diagnostics.add({line, DiagnosticCode::UnknownKeyword});
  }
  diagnostics.add({lines + 1, DiagnosticCode::EmptyLineStops, true});
  EXPECT_EQ(diagnostics.total(), lines + 1);
  ASSERT_EQ(diagnostics.size(), Diagnostics::kListedLimit);
  EXPECT_EQ(diagnostics[0].line, 1);
  EXPECT_EQ(diagnostics.back().line, 1000);
  EXPECT_EQ(diagnostics.back().keyword, "SCB");
  EXPECT_EQ(diagnostics[998].code, DiagnosticCode::UnknownKeyword);
  using G = DiagnosticGroup;
  const std::vector<G> expected = {
      {DiagnosticCode::UnknownKeyword, {}, false, lines - 1000 - 2999, 1001, lines - 1},
      {DiagnosticCode::ItemClipped, "SCA", false, 1500, 2000, lines},
      {DiagnosticCode::ItemClipped, "SCB", false, 1499, 3000, lines - 1000},
      {DiagnosticCode::EmptyLineStops, {}, true, 1, lines + 1, lines + 1},
  };
  EXPECT_EQ(diagnostics.unlisted(), expected);
  // Only the very last entry is marked as losing content, and it is past the listed ones, so the
  // answer has to take the groups into account.
  EXPECT_TRUE(diagnostics.dropsContent());

  diagnostics.clear();
  EXPECT_TRUE(diagnostics.empty());
  EXPECT_EQ(diagnostics.total(), 0);
  EXPECT_TRUE(diagnostics.unlisted().empty());
}

TEST(Diagnostics, GroupedNumbers) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // The values sit where grouping changes: 999 and 1000 on either side of the first comma, 100000
  // where none may lead, and a negative number whose sign stays outside the groups.
  const Case cases[] = {{0, "0"},
                        {999, "999"},
                        {1000, "1,000"},
                        {15999000, "15,999,000"},
                        {-1234567, "-1,234,567"},
                        {100000, "100,000"}};
  for (const Case& c : cases) EXPECT_EQ(groupedNumber(c.value), c.text);
}

}  // namespace
}  // namespace nubara
