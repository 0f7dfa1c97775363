/*
 * Checks the text that says what a save would lose when a file was read only in part.
 * droppedContent builds it from the diagnostics that are marked as dropping content, and
 * contentLostBySaving gives it when the save's target is the very file the game was read from. Two
 * tests add diagnostics by hand to pin the wording and the counts; the last one takes them, with
 * the path, from loadSelection on files it writes. An empty text means that nothing is lost.
 */
#include "session/save_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session/load_selection.h"
#include "temp_folder.h"

namespace nubara {
namespace {

namespace fs = std::filesystem;

Diagnostics diagnosticsOf(const std::vector<Diagnostic>& list) {
  Diagnostics diagnostics;
  for (const Diagnostic& d : list) diagnostics.add(d);
  return diagnostics;
}

TEST(DroppedContent, SaysWhatTheReadingLeftOutOnceForEachKind) {
  const std::string blank = "empty line: reading stops here; later lines are not read";
  const std::string beyond = "PLY: more plays than the NPL count; line ignored";
  // The third value marks a diagnostic as dropping content; the entries below that leave it out
  // add nothing to the text.
  const Diagnostic blankAt50{50, DiagnosticCode::EmptyLineStops, true};
  const auto beyondAt = [](int32_t line) {
    return Diagnostic{line, DiagnosticCode::PlayBeyondCount, true};
  };
  struct Case {
    const char* what;
    std::vector<Diagnostic> diagnostics;
    std::string text;
  };
  // One kind gives one line of text, from its first line to its last, and the count shows the
  // gaps: 40, 41 and 43 become "40-43 (3 lines)".
  const Case cases[] = {
      {"nothing read oddly", {}, ""},
      {"only lines skipped or clipped, which a save would not lose",
       {{3, DiagnosticCode::UnknownKeyword}, {4, DiagnosticCode::MemberCountClipped}},
       ""},
      {"a stopping blank line",
       {{3, DiagnosticCode::UnknownKeyword}, {12, DiagnosticCode::EmptyLineStops, true}},
       "line 12: " + blank},
      {"plays beyond the count, as one line",
       {beyondAt(40), beyondAt(41), beyondAt(43)},
       "lines 40-43 (3 lines): " + beyond},
      {"both",
       {beyondAt(40), beyondAt(41), blankAt50},
       "lines 40-41 (2 lines): " + beyond + "\nline 50: " + blank},
  };
  for (const Case& c : cases)
    EXPECT_EQ(droppedContent(diagnosticsOf(c.diagnostics)), c.text) << c.what;
}

// Past the listed diagnostics the counted ones still say what a save loses,
// and the window has it in Japanese.
TEST(DroppedContent, CountsWhatIsNotListedAndSpeaksJapaneseInTheWindow) {
  Diagnostics diagnostics;
  // These come first and take up places in the list without adding to the text, so the plays after
  // them test the counting: 1501 to 3000 is 1500 lines.
  for (int32_t line = 1; line <= 1500; ++line)
    diagnostics.add({line, DiagnosticCode::UnknownKeyword});
  for (int32_t line = 1501; line <= 3000; ++line)
    diagnostics.add({line, DiagnosticCode::PlayBeyondCount, true});
  diagnostics.add({3001, DiagnosticCode::EmptyLineStops, true});
  EXPECT_EQ(droppedContent(diagnostics),
            "lines 1501-3000 (1500 lines): PLY: more plays than the NPL count; line ignored\n"
            "line 3001: empty line: reading stops here; later lines are not read");
  const std::string japanese = droppedContent(diagnostics, Language::Japanese);
  // A search from position 0 backwards can match only at the start, so this checks a prefix.
  EXPECT_EQ(japanese.rfind("1501～3000 行目 (1500 行): PLY 行が", 0), 0u) << japanese;
  EXPECT_NE(japanese.find("\n3001 行目: 空行"), std::string::npos) << japanese;

  // Forgetting takes away the loss but not the diagnostics: the total stays 1500 + 1500 + 1.
  diagnostics.forgetDroppedContent();
  EXPECT_EQ(droppedContent(diagnostics), "");
  EXPECT_FALSE(diagnostics.dropsContent());
  EXPECT_EQ(diagnostics.total(), 3001);
}

TEST(ContentLostBySaving, OnlyTheFileReadLosesWhatItsReadingLeftOut) {
  test::TempFolder folder;
  // A blank line in the middle: the reading stops at line 2.
  const std::string cut = folder.write("cut.txt", "TNA BEF one\n\nTNA AFT two\n");
  const std::string whole = folder.write("whole.txt", "TNA BEF one\nTNA AFT two\n");
  fs::create_symlink(cut, folder.path("link.txt"));
  const LoadedGame fromCut = loadSelection({cut});
  const LoadedGame fromWhole = loadSelection({whole});
  ASSERT_TRUE(fromCut.status.ok());
  ASSERT_TRUE(fromWhole.status.ok());
  struct Case {
    const char* what;
    std::string target;
    // A reference, so both loaded games must outlive the table.
    const LoadedGame& loaded;
    bool loses;
  };
  // The target is matched as a file, not as a spelling: a link and a "/./" in the path still reach
  // the cut file.
  const Case cases[] = {
      {"the cut file itself", cut, fromCut, true},
      {"the cut file through a link", folder.path("link.txt"), fromCut, true},
      {"the cut file by another spelling", folder.folder() + "/./cut.txt", fromCut, true},
      {"another file", whole, fromCut, false},
      {"a new file", folder.path("new.txt"), fromCut, false},
      {"a cancelled dialog", "", fromCut, false},
      {"the file read, read whole", whole, fromWhole, false},
  };
  for (const Case& c : cases) {
    const std::string lost = contentLostBySaving(c.target, c.loaded.path, c.loaded.diagnostics);
    if (c.loses) {
      EXPECT_EQ(lost.rfind("line 2: empty line", 0), 0u) << c.what << ": " << lost;
    } else {
      EXPECT_EQ(lost, "") << c.what;
    }
  }
}

}  // namespace
}  // namespace nubara
