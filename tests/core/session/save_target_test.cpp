/*
 * Checks the warning about content that a save would destroy because the reading left it out. The
 * first test feeds hand-made diagnostics to droppedContent; the second writes real files, loads
 * them with loadSelection and hands the resulting path and diagnostics to contentLostBySaving,
 * which must return text just when the target is the file that was read.
 */
#include "session/save_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session/load_selection.h"
#include "temp_folder.h"

namespace nubara {
namespace {

namespace fs = std::filesystem;

TEST(DroppedContent, SaysWhatTheReadingLeftOutOnceForEachKind) {
  const std::string blank = "empty line: reading stops here; later lines are not read";
  const std::string beyond = "PLY: more plays than the NPL count; line ignored";
  struct Case {
    const char* what;
    Diagnostics diagnostics;
    std::string text;
  };
  const Case cases[] = {
      {"nothing read oddly", {}, ""},
      {"only lines skipped or clipped, which a save would not lose",
       {{3, "line ignored: no known keyword", false},
        {4, "NMM: member count outside 0-24, clipped"}},
       ""},
      {"a stopping blank line", {{3, "line ignored"}, {12, blank, true}}, "line 12: " + blank},
      {"plays beyond the count, as one line",
       {{40, beyond, true}, {41, beyond, true}, {43, beyond, true}},
       "lines 40-43 (3 lines): " + beyond},
      {"both",
       {{40, beyond, true}, {41, beyond, true}, {50, blank, true}},
       "lines 40-41 (2 lines): " + beyond + "\nline 50: " + blank},
  };
  for (const Case& c : cases) EXPECT_EQ(droppedContent(c.diagnostics), c.text) << c.what;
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
    const LoadedGame& loaded;
    bool loses;
  };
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
      // rfind from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(lost.rfind("line 2: empty line", 0), 0u) << c.what << ": " << lost;
    } else {
      EXPECT_EQ(lost, "") << c.what;
    }
  }
}

}  // namespace
}  // namespace nubara
