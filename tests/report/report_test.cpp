// nubara-report as a program: its arguments, exit statuses and outputs.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_io.h"
#include "text/cp932.h"

namespace nubara {
namespace {

const std::string kExamples = NUBARA_EXAMPLES_DIR;
const std::string kGolden = std::string(NUBARA_TEST_DATA_DIR) + "/golden";

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs nubara-report with `args`, capturing both output streams.
Outcome report(const std::vector<std::string>& args) {
  static int counter = 0;
  const std::string errPath =
      (std::filesystem::temp_directory_path() /
       ("nubara-report-err-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
          .string();
  std::string command = quote(NUBARA_REPORT_BIN);
  for (const std::string& arg : args) command += " " + quote(arg);
  command += " 2>" + quote(errPath);
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  readFile(errPath, run.err);
  std::filesystem::remove(errPath);
  return run;
}

std::string fileBytes(const std::string& path) {
  std::string bytes;
  readFile(path, bytes);
  return bytes;
}

// Names the first line that differs, so a failure shows where outputs part.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::istringstream a(actual), e(expected);
  std::string lineA, lineE;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreE = static_cast<bool>(std::getline(e, lineE));
    if (!moreA && !moreE) break;
    if (lineA != lineE || moreA != moreE)
      return ::testing::AssertionFailure()
             << "first difference at line " << line << ":\n  actual:   " << cp932ToUtf8(lineA)
             << "\n  expected: " << cp932ToUtf8(lineE);
  }
  return ::testing::AssertionFailure() << "outputs differ in their line ends";
}

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("nubara-report-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
};

TEST_F(ReportTest, UsageErrorsExitWithTwoAndShowTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate", kExamples + "/game.txt"},
      {"csv"},
      {"csv", "--bogus", kExamples + "/game.txt"},
      {"stats", "--encoding", "latin1", kExamples + "/game.txt"},
      {"stats", "-o"},
      {"csv", "--each", "--jobs", "0", kExamples + "/game.txt"},
      {"csv", "--each", "--jobs=x", kExamples + "/game.txt"},
      {"csv", "--each", "--jobs"},
  };
  for (const auto& args : cases) {
    const Outcome run = report(args);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: nubara-report"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
  const Outcome help = report({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: nubara-report"), std::string::npos);
}

TEST_F(ReportTest, AFileThatCannotBeReadOrWrittenExitsWithOneAndNamesIt) {
  const std::string missing = path("missing.txt");
  Outcome run = report({"csv", missing});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("No such file"), std::string::npos) << run.err;

  const std::string unwritable = path("no/folder/out.csv");
  run = report({"csv", "-o", unwritable, kExamples + "/game.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(unwritable), std::string::npos) << run.err;

  // A save never writes over the file it reads.
  const std::string copy = path("game.txt");
  std::filesystem::copy_file(kExamples + "/game.txt", copy);
  run = report({"save", "-o", copy, copy});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(fileBytes(copy), fileBytes(kExamples + "/game.txt"));
}

TEST_F(ReportTest, SavingTheExampleGivesItsOwnBytes) {
  const Outcome run = report({"save", kExamples + "/game.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(sameBytes(run.out, fileBytes(kExamples + "/game.txt")));
}

TEST_F(ReportTest, SeveralFilesAreJoinedInFileOrder) {
  for (const char* command : {"save", "csv", "plays"}) {
    const Outcome whole = report({command, kExamples + "/game.txt"});
    const Outcome parts =
        report({command, kExamples + "/10.txt", kExamples + "/2.txt", kExamples + "/1.txt"});
    ASSERT_EQ(parts.status, 0) << parts.err;
    EXPECT_TRUE(sameBytes(parts.out, whole.out)) << command;
  }
  // The tool joins in memory: no GameScore.txt appears beside the parts.
  EXPECT_FALSE(std::filesystem::exists(kExamples + "/GameScore.txt"));
}

// The outputs of the example game, compared with reviewed golden files.
TEST_F(ReportTest, OutputsOfTheExampleMatchTheirGoldenFiles) {
  struct Case {
    std::vector<std::string> args;
    std::string golden;
  };
  const Case cases[] = {
      {{"csv"}, "game.csv"},
      {{"stats"}, "game.stats.txt"},
      {{"linescore"}, "game.linescore.txt"},
      {{"plays"}, "game.plays.txt"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back(kExamples + "/game.txt");
    const Outcome run = report(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(sameBytes(run.out, fileBytes(kGolden + "/" + c.golden))) << c.golden;
  }
}

TEST_F(ReportTest, TextOutputsAreUtf8UnlessCp932IsAsked) {
  for (const char* command : {"stats", "linescore", "plays"}) {
    const Outcome utf8 = report({command, kExamples + "/game.txt"});
    const Outcome cp932 = report({command, "--encoding", "cp932", kExamples + "/game.txt"});
    ASSERT_EQ(utf8.status, 0);
    ASSERT_EQ(cp932.status, 0);
    EXPECT_NE(utf8.out, cp932.out) << command;
    EXPECT_EQ(cp932ToUtf8(cp932.out), utf8.out) << command;
  }
  // The file outputs are the file's bytes whatever the encoding option says.
  EXPECT_EQ(report({"csv", "--encoding", "utf-8", kExamples + "/game.txt"}).out,
            report({"csv", kExamples + "/game.txt"}).out);
}

TEST_F(ReportTest, EachGameOfABatchGoesToItsOwnFile) {
  const std::string second = path("second.txt");
  std::filesystem::copy_file(kExamples + "/game.txt", second);
  const std::string out = path("out");
  Outcome run = report({"csv", "--each", "-o", out, kExamples + "/game.txt", second});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string single = report({"csv", kExamples + "/game.txt"}).out;
  EXPECT_EQ(fileBytes(out + "/game.csv"), single);
  EXPECT_EQ(fileBytes(out + "/second.csv"), single);

  // On standard output the games follow one another.
  run = report({"linescore", "--each", kExamples + "/game.txt", second});
  const std::string one = report({"linescore", kExamples + "/game.txt"}).out;
  EXPECT_EQ(run.out, one + one);

  // A game that cannot be read does not stop the others, but fails the run.
  run = report({"csv", "--each", "-o", out, path("missing.txt"), second});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("missing.txt"), std::string::npos);

  // A game whose output would replace another game of the batch before it
  // is read (here through a link): refused before anything is written,
  // whatever the threads.
  std::filesystem::copy_file(second, out + "/game.csv",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::create_symlink(out + "/game.csv", path("linked.txt"));
  for (const char* jobs : {"1", "4"}) {
    run = report(
        {"csv", "--each", "--jobs", jobs, "-o", out, kExamples + "/game.txt", path("linked.txt")});
    EXPECT_EQ(run.status, 1) << jobs;
    EXPECT_NE(run.err.find("refusing to write over the input file " + out + "/game.csv"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(fileBytes(out + "/game.csv"), fileBytes(second)) << jobs;
    EXPECT_FALSE(std::filesystem::exists(out + "/linked.csv")) << jobs;
  }

  // Two games of the same base name would overwrite each other: refused.
  std::filesystem::create_directory(path("again"));
  std::filesystem::copy_file(second, path("again/second.txt"));
  run = report({"csv", "--each", "-o", out, second, path("again/second.txt")});
  EXPECT_EQ(run.status, 1);
}

// Several games read at once still give, byte for byte, what one game after
// the other gives: the same outputs in the order of the files, the same
// messages in the same order, the same exit status, with files that cannot
// be read (or written) among good ones.
TEST_F(ReportTest, ABatchOnSeveralThreadsGivesWhatOneThreadGives) {
  const std::string parts[] = {"game.txt", "1.txt", "2.txt", "10.txt"};
  std::vector<std::string> files;
  for (int i = 0; i < 40; ++i) {
    files.push_back(path("g" + std::to_string(i) + ".txt"));
    std::filesystem::copy_file(kExamples + "/" + parts[i % 4], files.back());
  }
  files.insert(files.begin() + 3, path("missing.txt"));
  std::filesystem::create_directory(path("folder.txt"));
  files.insert(files.begin() + 17, path("folder.txt"));
  files.push_back(path("last-missing.txt"));
  // A target that cannot be written: a folder where the CSV would go.
  std::filesystem::create_directories(path("out4/g9.csv"));
  std::filesystem::create_directories(path("out1/g9.csv"));

  struct Case {
    std::vector<std::string> args;
    std::string outFolder;  // with -o: the folder whose files are compared too
  };
  const Case cases[] = {
      {{"csv", "--each"}, ""},
      {{"stats", "--each"}, ""},
      {{"plays", "--each", "--encoding", "cp932"}, ""},
      {{"csv", "--each", "-o", "OUT"}, "OUT"},
  };
  for (const Case& c : cases) {
    std::vector<Outcome> runs;
    for (const char* jobs : {"1", "4", "64"}) {
      std::vector<std::string> args;
      for (const std::string& arg : c.args)
        args.push_back(arg == "OUT" ? path(std::string("out") + (jobs[0] == '1' ? "1" : "4"))
                                    : arg);
      args.insert(args.begin() + 1, {"--jobs", jobs});
      args.insert(args.end(), files.begin(), files.end());
      if (jobs[0] == '6' && !c.outFolder.empty()) continue;  // one folder per thread count
      runs.push_back(report(args));
    }
    const std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(runs[0].status, 1) << what;
    EXPECT_NE(runs[0].err.find("missing.txt"), std::string::npos) << what;
    EXPECT_NE(runs[0].err.find("folder.txt"), std::string::npos) << what;
    for (size_t r = 1; r < runs.size(); ++r) {
      EXPECT_EQ(runs[r].status, runs[0].status) << what;
      EXPECT_TRUE(sameBytes(runs[r].out, runs[0].out)) << what;
      std::string err = runs[r].err;  // the messages name the run's own output folder
      for (size_t at; (at = err.find(path("out4"))) != std::string::npos;)
        err.replace(at, path("out4").size(), path("out1"));
      EXPECT_EQ(err, runs[0].err) << what;
    }
    if (c.outFolder.empty()) {
      EXPECT_FALSE(runs[0].out.empty()) << what;
      continue;
    }
    EXPECT_NE(runs[0].err.find("g9.csv"), std::string::npos) << what;
    size_t compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path("out1"))) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(fileBytes(path("out4/" + name)), fileBytes(entry.path().string())) << name;
      ++compared;
    }
    EXPECT_EQ(compared, 39u);  // every readable game but the one whose target is a folder
  }
}

}  // namespace
}  // namespace nubara
