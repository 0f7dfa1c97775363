// The reader against its reference, the reader as it stood before it was
// rewritten for speed, over the committed fuzz corpus: on every file both
// give the same record, result and diagnostics, with the fast paths and
// without, as the differential fuzz target holds them (see
// fuzz/reader_diff_fuzz.cpp), and so on every cut of each file at a line's
// end and just before it, where the fast paths read near the end of the
// bytes.

#include "reference/reference_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamefile/game_file_reader.h"
#include "gamefile/reader/fast_paths.h"
#include "gamefile/reader/reused_rows.h"
#include "reference/keyword_lines.h"

namespace nubara {
namespace {

std::vector<std::filesystem::path> corpusFiles() {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"reader_diff", "reader"})
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(NUBARA_FUZZ_CORPUS_DIR) / folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void expectSameDiagnostics(const Diagnostics& got,
                           const reference::ReferenceDiagnostics& expected) {
  EXPECT_EQ(got.total(), static_cast<int64_t>(expected.size()));
  ASSERT_EQ(got.size(), std::min(expected.size(), Diagnostics::kListedLimit));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].line, expected[i].line) << "diagnostic " << i;
    EXPECT_EQ(diagnosticReason(got[i], Language::English), expected[i].reason)
        << "diagnostic " << i;
    EXPECT_EQ(got[i].dropsContent, expected[i].dropsContent) << "diagnostic " << i;
  }
}

// What the fuzz target compares for one input.
void compare(const std::string& bytes) {
  GameRecord expected;
  reference::ReferenceDiagnostics expectedDiagnostics;
  const bool expectedComplete = reference::parse(bytes, expected, &expectedDiagnostics);

  GameRecord game;
  Diagnostics diagnostics;
  EXPECT_EQ(parse(bytes, game, &diagnostics), expectedComplete);
  EXPECT_TRUE(game == expected);
  expectSameDiagnostics(diagnostics, expectedDiagnostics);

  GameRecord quiet;
  EXPECT_EQ(parse(bytes, quiet), expectedComplete);
  EXPECT_TRUE(quiet == expected);

  // The record and the play rows of an earlier game, as a batch reuses them.
  GameRecord reused = expected;
  std::vector<PlayRecord> rows = std::move(reused.plays);
  std::reverse(rows.begin(), rows.end());  // rows that held other plays
  resetGameRecord(reused);
  Diagnostics reusedDiagnostics;
  EXPECT_EQ(reader::parseIntoRows(bytes, reused, &reusedDiagnostics, rows), expectedComplete);
  EXPECT_TRUE(reused == expected);
  expectSameDiagnostics(reusedDiagnostics, expectedDiagnostics);
}

class ReferenceReader : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { reader::setFastPathsEnabled(GetParam()); }
  void TearDown() override { reader::setFastPathsEnabled(true); }
};

INSTANTIATE_TEST_SUITE_P(Paths, ReferenceReader, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "FastPaths" : "TokenizersOnly";
                         });

TEST_P(ReferenceReader, ReadsTheCorpusAsTheReferenceDoes) {
  const std::vector<std::filesystem::path> files = corpusFiles();
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = contents(file);
    compare(bytes);
    compare(reference::withKeywords(bytes));
  }
}

TEST_P(ReferenceReader, ReadsEveryCutOfTheCorpusAsTheReferenceDoes) {
  for (const std::filesystem::path& file : corpusFiles()) {
    const std::string bytes = reference::withKeywords(contents(file));
    for (size_t at = 0; at < bytes.size(); ++at) {
      if (bytes[at] != '\n') continue;
      for (const size_t cut : {at, at + 1}) {
        SCOPED_TRACE(testing::Message() << file.filename().string() << " cut at " << cut);
        compare(bytes.substr(0, cut));
        if (HasFailure()) return;  // one input's differences are enough
      }
    }
  }
}

}  // namespace
}  // namespace nubara
