// nubara-report as a program: its arguments, exit statuses and outputs.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "byte_compare.h"
#include "io/file_io.h"
#include "model/game_record.h"
#include "report_process.h"
#include "session/load_selection.h"
#include "text/cp932.h"

namespace nubara {
namespace {

const std::string kExamples = NUBARA_EXAMPLES_DIR;
const std::string kGolden = std::string(NUBARA_TEST_DATA_DIR) + "/golden";

using Outcome = test::ReportRun;

// Runs nubara-report with `args`, capturing both output streams; `shell`
// goes before it in the shell's command line (a ulimit).
Outcome report(const std::vector<std::string>& args, const std::string& shell = "") {
  return test::runReport(args, {}, shell);
}

std::string fileBytes(const std::string& path) {
  std::string bytes;
  readFile(path, bytes);
  return bytes;
}

using test::sameBytes;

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

// Every option that takes a value takes it as the next argument or after
// an '='; a longer word that starts with the option's name is no option.
TEST_F(ReportTest, AnOptionsValueMayFollowAnEqualsSign) {
  const std::string game = kExamples + "/game.txt";
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"stats", "--encoding", "cp932", game}, {"stats", "--encoding=cp932", game}},
      {{"csv", "--each", "--jobs", "2", game, game}, {"csv", "--each", "--jobs=2", game, game}},
  };
  for (const auto& [spaced, joined] : cases) {
    const Outcome a = report(spaced);
    const Outcome b = report(joined);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 0) << b.err;
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, b.out) << ::testing::PrintToString(joined);
  }
  const Outcome unknown = report({"csv", "--jobsx", game});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown option '--jobsx'"), std::string::npos) << unknown.err;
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

  // A game whose output replaces another game of the batch before that one
  // is read (here through a link): what the batch gives depends on the
  // order, so it runs as with one thread, whatever --jobs says.
  std::filesystem::create_symlink(out + "/game.csv", path("linked.txt"));
  std::vector<Outcome> runs;
  std::vector<std::string> written;
  for (const char* jobs : {"1", "4"}) {
    std::filesystem::copy_file(second, out + "/game.csv",
                               std::filesystem::copy_options::overwrite_existing);
    runs.push_back(report(
        {"csv", "--each", "--jobs", jobs, "-o", out, kExamples + "/game.txt", path("linked.txt")}));
    written.push_back(fileBytes(out + "/game.csv") + "|" + fileBytes(out + "/linked.csv"));
  }
  EXPECT_EQ(runs[1].status, runs[0].status);
  EXPECT_EQ(runs[1].err, runs[0].err);
  EXPECT_EQ(written[1], written[0]);
  EXPECT_EQ(fileBytes(out + "/game.csv"), single);  // the first game's CSV, as one thread writes

  // Two games of the same base name would overwrite each other: refused.
  std::filesystem::create_directory(path("again"));
  std::filesystem::copy_file(second, path("again/second.txt"));
  run = report({"csv", "--each", "-o", out, second, path("again/second.txt")});
  EXPECT_EQ(run.status, 1);
}

// Each command's --each file ends as the help says it does.
TEST_F(ReportTest, TheHelpNamesTheExtensionOfEveryEachOutput) {
  const std::string help = report({"--help"}).out;
  const size_t from = help.find("OUT/<base name>");
  ASSERT_NE(from, std::string::npos) << help;
  const std::string told = help.substr(from, help.find("--jobs N", from) - from);
  const std::vector<std::vector<std::string>> commands = {
      {"csv"}, {"save"}, {"stats"}, {"box"}, {"box", "--format", "json"}};
  for (const std::vector<std::string>& command : commands) {
    const std::string out = path(command.back());
    std::vector<std::string> args = command;
    for (const std::string& arg :
         {std::string("--each"), std::string("-o"), out, kExamples + "/game.txt"})
      args.push_back(arg);
    ASSERT_EQ(report(args).status, 0) << ::testing::PrintToString(args);
    for (const auto& entry : std::filesystem::directory_iterator(out))
      EXPECT_NE(told.find(entry.path().extension().string()), std::string::npos)
          << entry.path() << " is not told in: " << told;
  }
}

// A batch reads each game into the memory of the game before on its
// thread: every output is still the one of that game read alone, whatever
// game came before it (a larger one, a smaller one, one that failed, one
// with the lines this one lacks).
TEST_F(ReportTest, EveryGameOfABatchGivesWhatItGivesAlone) {
  // The example without its header lines, its second team and its last plays.
  std::string example = fileBytes(kExamples + "/game.txt");
  std::string lacking = example.substr(example.find("TNA BEF"));
  lacking = lacking.substr(0, lacking.find("TNA AFT")) + "NPL 5\n" +
            lacking.substr(lacking.find("PLY "), 200);
  lacking = lacking.substr(0, lacking.rfind('\n') + 1);
  ASSERT_TRUE(writeFileAtomically(path("lacking.txt"), lacking).ok());
  const std::vector<std::string> files = {
      kExamples + "/game.txt",
      path("lacking.txt"),
      path("missing.txt"),
      std::string(NUBARA_TEST_DATA_DIR) + "/substitutes_without_a_bench_entry.txt",
      kExamples + "/1.txt",
      std::string(NUBARA_TEST_DATA_DIR) + "/skipped_lines.txt",
      kExamples + "/game.txt",
      path("lacking.txt")};
  for (const char* command : {"save", "csv", "stats", "linescore", "plays"}) {
    std::string alone;
    for (const std::string& file : files) alone += report({command, file}).out;
    std::vector<std::string> args = {command, "--each", "--jobs", "1"};
    args.insert(args.end(), files.begin(), files.end());
    const Outcome batch = report(args);
    EXPECT_EQ(batch.status, 1) << command;  // the missing file
    EXPECT_TRUE(sameBytes(batch.out, alone)) << command;
  }
}

TEST_F(ReportTest, AFileThatHoldsNoGameExitsWithOneAndTheWindowsMessage) {
  std::filesystem::copy_file("/bin/ls", path("ls.txt"));
  std::ofstream(path("empty.txt")).flush();
  std::ofstream(path("words.txt")) << "Score\nno keyword here\n";
  for (const char* name : {"ls.txt", "empty.txt", "words.txt"}) {
    const std::string file = path(name);
    GameRecord nothing;
    const std::string message = checkHoldsGame(nothing, file).message();
    for (const char* command : {"save", "csv", "stats", "linescore", "plays"}) {
      const Outcome run = report({command, file});
      EXPECT_EQ(run.status, 1) << command << " " << name;
      EXPECT_EQ(run.err, "nubara-report: " + message + "\n") << command;
      EXPECT_TRUE(run.out.empty()) << command << " " << name;
    }
  }
}

TEST_F(ReportTest, CheckPrintsEverySkippedLineWithItsFileAndNumber) {
  const std::string fixture = std::string(NUBARA_TEST_DATA_DIR) + "/skipped_lines.txt";
  Outcome run = report({"check", fixture});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, fixture +
                         ":5: MEM line with too few items: member not read, its row is skipped\n" +
                         fixture + ":6: line ignored: no known keyword\n" + fixture +
                         ":12: PLY line with fewer than 20 items: the missing fields keep their "
                         "defaults\n" +
                         fixture + ":13: PLY: more plays than the NPL count; line ignored\n");
  EXPECT_TRUE(run.err.empty()) << run.err;

  // A clean file says nothing and passes; each file is read on its own.
  run = report({"check", kExamples + "/game.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.empty()) << run.out;
  run = report({"check", kExamples + "/game.txt", fixture, kExamples + "/1.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 4) << run.out;

  // A file that cannot be read or holds no game fails the check on standard error.
  std::ofstream(path("empty.txt")).flush();
  for (const std::string& bad : {path("missing.txt"), path("empty.txt")}) {
    run = report({"check", kExamples + "/game.txt", bad});
    EXPECT_EQ(run.status, 1) << bad;
    EXPECT_NE(run.err.find(bad), std::string::npos) << run.err;
  }

  // A save killed outright leaves its temporary file: told once a day old.
  std::filesystem::copy_file(kExamples + "/game.txt", path("game.txt"));
  const std::string leftover = path(".nubara-Ab12Cd");
  std::ofstream(leftover).flush();
  run = report({"check", path("game.txt")});
  EXPECT_EQ(run.status, 0) << run.out;  // a fresh one may be a save in progress
  const std::filesystem::file_time_type now = std::filesystem::last_write_time(leftover);
  std::filesystem::last_write_time(leftover, now - std::chrono::hours(25));
  run = report({"check", path("game.txt"), path("game.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, leftover +
                         ": left over from a save that was interrupted more than a day ago; it "
                         "may be removed\n");
  EXPECT_TRUE(std::filesystem::exists(leftover));

  for (const std::vector<std::string>& usage :
       {std::vector<std::string>{"check"}, {"check", "-o", "x", fixture}}) {
    run = report(usage);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(usage);
    EXPECT_NE(run.err.find("usage: nubara-report check"), std::string::npos) << run.err;
  }
}

// A file of many odd lines: the first thousand in full, the rest counted per
// reason, so that neither memory nor the output grows with the junk.
TEST_F(ReportTest, CheckListsTheFirstLinesAndCountsTheRestPerReason) {
  std::string bytes = "TNA BEF Hawks\n";
  for (int i = 0; i < 300000; ++i) bytes += i % 2 ? "x\n" : "SCB\n";
  bytes += "\nTNA AFT lost\n";
  std::ofstream(path("junk.txt")) << bytes;
  const Outcome run = report({"check", path("junk.txt")});
  EXPECT_EQ(run.status, 1) << run.err;
  std::vector<std::string> lines;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1003u);
  EXPECT_EQ(lines[0], path("junk.txt") + ":2: SCB line without items: ignored");
  EXPECT_EQ(lines[999], path("junk.txt") + ":1001: line ignored: no known keyword");
  EXPECT_EQ(lines[1000], path("junk.txt") +
                             ": and 149,500 more lines (1002-300000): SCB line without items: "
                             "ignored");
  EXPECT_EQ(lines[1001], path("junk.txt") +
                             ": and 149,500 more lines (1003-300001): line ignored: no known "
                             "keyword");
  EXPECT_EQ(lines[1002], path("junk.txt") +
                             ": and 1 more line (300002): empty line: reading stops here; later "
                             "lines are not read");
}

// An output of several pieces (a long name in many plays) is the bytes of
// the output made whole, in every way it goes out: standard output, a file,
// a batch on one thread and on several, to standard output and to a folder.
TEST_F(ReportTest, ALongOutputGoesOutInPiecesWithTheBytesOfTheWhole) {
  // Names of 300 KB, one ending in a lead byte that takes the comma after
  // it along, so that the pieces meet odd CP932 too.
  std::string bytes = fileBytes(kExamples + "/game.txt");
  int renamed = 0;
  for (size_t at = bytes.find("\nMEM "); at != std::string::npos && renamed < 3;
       at = bytes.find("\nMEM ", at + 1)) {
    const size_t name = bytes.find(',', at) + 1;
    const size_t end = bytes.find(',', name);
    const std::string longName = renamed == 1 ? std::string(150000, 'a') + "\x82"
                                              : utf8ToCp932(std::string(100000, 'x') + "名前");
    bytes.replace(name, end - name, longName);
    ++renamed;
  }
  std::ofstream(path("long.txt"), std::ios::binary) << bytes;
  std::ofstream(path("short.txt"), std::ios::binary) << fileBytes(kExamples + "/game.txt");
  std::filesystem::copy_file(path("long.txt"), path("other.txt"));

  for (const char* command : {"plays", "stats", "save"}) {
    for (const char* encoding : {"utf-8", "cp932"}) {
      const std::vector<std::string> common = {command, "--encoding", encoding};
      const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), common.begin(), common.end());
        return report(args);
      };
      const std::string whole = run({path("long.txt")}).out;
      const std::string shortOne = run({path("short.txt")}).out;
      ASSERT_FALSE(whole.empty());
      if (std::string(command) == "plays") {
        EXPECT_GT(whole.size(), size_t{3} << 19);  // more than one piece
      }
      const std::string where = std::string(command) + " " + encoding;
      ASSERT_EQ(run({"-o", path("out.txt"), path("long.txt")}).status, 0) << where;
      EXPECT_TRUE(sameBytes(fileBytes(path("out.txt")), whole)) << where;
      for (const char* jobs : {"1", "3"}) {
        const Outcome batch = run({"--each", "--jobs", jobs, path("long.txt"), path("short.txt"),
                                   path("long.txt"), path("long.txt")});
        EXPECT_TRUE(sameBytes(batch.out, whole + shortOne + whole + whole)) << where << jobs;
        std::filesystem::remove_all(path("each"));
        ASSERT_EQ(
            run({"--each", "--jobs", jobs, "-o", path("each"), path("long.txt"), path("other.txt")})
                .status,
            0);
        EXPECT_TRUE(sameBytes(fileBytes(path("each/long.txt")), whole)) << where << jobs;
        EXPECT_TRUE(sameBytes(fileBytes(path("each/other.txt")), whole)) << where << jobs;
        // No spill file stays behind in the folder written into.
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path("each")))
          ++entries;
        EXPECT_EQ(entries, 2) << where << jobs;
      }
    }
  }
}

// A batch writes standard output as its stream with a 64 KiB buffer did:
// the same bytes go out at the same games, so a message of a game between
// them lands in the same place, and a full device fails the same games.
TEST_F(ReportTest, ABatchWritesStandardOutputWhereItsStreamWrote) {
  const std::string game = kExamples + "/game.txt";
  const std::string missing = path("missing.txt");
  std::vector<std::string> files;
  for (int k = 0; k < 80; ++k) files.push_back(k % 9 == 4 ? missing : game);
  const std::string csv = report({"csv", game}).out;
  const std::string noFile = report({"csv", missing}).err;
  const std::string full = "nubara-report: cannot write standard output: No space left on device\n";

  // What the stream gave: into one file with the messages, and on a full device.
  std::string together;
  std::string fullErrors;
  char buffer[1 << 16];
  FILE* device = std::fopen("/dev/full", "w");
  ASSERT_NE(device, nullptr);
  std::setvbuf(device, buffer, _IOFBF, sizeof buffer);
  size_t buffered = 0;
  std::string pending;
  for (const std::string& file : files) {
    if (file == missing) {
      together += noFile;
      fullErrors += noFile;
      continue;
    }
    if (std::fwrite(csv.data(), 1, csv.size(), device) != csv.size()) fullErrors += full;
    // The stream sends its whole buffer once a game no longer fits in it.
    pending += csv;
    buffered += csv.size();
    if (buffered > sizeof buffer) {
      together += pending.substr(0, pending.size() - buffered % sizeof buffer);
      pending.erase(0, pending.size() - buffered % sizeof buffer);
      buffered %= sizeof buffer;
    }
  }
  if (std::fflush(device) != 0 || std::ferror(device)) fullErrors += full;
  std::fclose(device);
  together += pending;

  for (const char* jobs : {"1", "3"}) {
    std::vector<std::string> args = {"csv", "--each", "--jobs", jobs};
    args.insert(args.end(), files.begin(), files.end());
    const Outcome onFull = report(args, "exec >/dev/full; ");
    EXPECT_EQ(onFull.status, 1) << jobs;
    EXPECT_EQ(onFull.err, fullErrors) << jobs;
    // Both streams into the pipe that the run reads.
    const Outcome oneStream = report(args, "sh -c '\"$0\" \"$@\" 2>&1' ");
    EXPECT_EQ(oneStream.status, 1) << jobs;
    EXPECT_TRUE(oneStream.out == together) << jobs;
  }
}

TEST_F(ReportTest, OutputGoesToEachKindOfTargetOrIsRefusedWithAMessage) {
  const std::string game = kExamples + "/game.txt";
  const std::string csv = report({"csv", game}).out;
  std::filesystem::copy_file(game, path("old.csv"));
  ::chmod(path("old.csv").c_str(), 0444);
  std::filesystem::copy_file(game, path("linked.csv"));
  std::filesystem::create_symlink("linked.csv", path("link.csv"));
  std::filesystem::create_symlink("nowhere.csv", path("dangling.csv"));
  struct Case {
    const char* what;
    std::string target;
    int status;
    const char* error;  // in the message on standard error
    std::string file;   // the file that holds the CSV afterwards
    bool onStandardOutput;
  };
  const Case cases[] = {
      {"- for standard output", "-", 0, nullptr, "", true},
      // Standard output of the tests' runs is a pipe.
      {"/dev/stdout", "/dev/stdout", 0, nullptr, "", true},
      {"a link to a file", path("link.csv"), 0, nullptr, path("linked.csv"), false},
      {"a full device", "/dev/full", 1, "No space left on device", "", false},
      {"a dangling link", path("dangling.csv"), 1, "the link cannot be resolved", "", false},
      {"a read-only file", path("old.csv"), 1, "the file is read-only", "", false},
  };
  for (const Case& c : cases) {
    const Outcome run = report({"csv", "-o", c.target, game});
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    if (c.error) {
      EXPECT_NE(run.err.find(c.target), std::string::npos) << c.what << ": " << run.err;
      EXPECT_NE(run.err.find(c.error), std::string::npos) << c.what << ": " << run.err;
    }
    EXPECT_EQ(run.out, c.onStandardOutput ? csv : "") << c.what;
    if (!c.file.empty()) {
      EXPECT_TRUE(sameBytes(fileBytes(c.file), csv)) << c.what;
    }
  }
  EXPECT_TRUE(std::filesystem::is_symlink(path("dangling.csv")));
  EXPECT_FALSE(std::filesystem::exists(path("nowhere.csv")));
  EXPECT_EQ(fileBytes(path("old.csv")), fileBytes(game));
}

TEST_F(ReportTest, WritingOverTheFileReadNeedsForceAndWarnsOfWhatItLoses) {
  const std::string whole = fileBytes(kExamples + "/game.txt");
  // A blank line before the play count: the reading stops there.
  const size_t at = whole.find("NPL");
  const std::string cut = whole.substr(0, at) + "\n" + whole.substr(at);
  const std::string blankLine =
      "line " + std::to_string(std::count(whole.begin(), whole.begin() + at, '\n') + 1) +
      ": empty line";
  struct Case {
    const char* what;
    std::string bytes;
    bool force;
    int status;
    std::vector<std::string> errors;  // in the message, in this order
    bool written;
  };
  const Case cases[] = {
      {"a whole file", whole, false, 1, {"refusing to write over the input file"}, false},
      {"a whole file, forced", whole, true, 0, {}, true},
      {"a cut file", cut, false, 1, {"warning:", blankLine, "refusing"}, false},
      {"a cut file, forced", cut, true, 0, {"warning:", blankLine}, true},
  };
  for (const Case& c : cases) {
    const std::string file = path("game.txt");
    std::filesystem::remove(file);
    { std::ofstream(file, std::ios::binary) << c.bytes; }
    const std::string saved = report({"save", file}).out;
    std::vector<std::string> args = {"save", "-o", file, file};
    if (c.force) args.insert(args.begin() + 1, "--force");
    const Outcome run = report(args);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    size_t from = 0;
    for (const std::string& error : c.errors) {
      from = run.err.find(error, from);
      EXPECT_NE(from, std::string::npos) << c.what << ": " << error << " in " << run.err;
    }
    if (c.errors.empty()) {
      EXPECT_EQ(run.err, "") << c.what;
    }
    EXPECT_TRUE(sameBytes(fileBytes(file), c.written ? saved : c.bytes)) << c.what;
  }
  // A part of a join is a file read too.
  std::filesystem::copy_file(kExamples + "/1.txt", path("1.txt"));
  std::filesystem::copy_file(kExamples + "/2.txt", path("2.txt"));
  const Outcome run = report({"save", "-o", path("1.txt"), path("1.txt"), path("2.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(fileBytes(path("1.txt")), fileBytes(kExamples + "/1.txt"));
}

// An edit script is a file the run reads: -o does not replace it unless
// --force says so.
TEST_F(ReportTest, AnEditScriptIsAnInputThatOnlyForceWritesOver) {
  const std::string script = path("script.txt");
  { std::ofstream(script, std::ios::binary) << "next\n"; }
  const std::string game = kExamples + "/game.txt";
  Outcome run = report({"edit", script, "-o", script, game});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("refusing to write over the edit script " + script), std::string::npos)
      << run.err;
  EXPECT_EQ(fileBytes(script), "next\n");
  run = report({"edit", script, "--force", "-o", script, game});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fileBytes(script), report({"save", game}).out);
}

// A batch's output folder is made when its first output goes into it, not
// before: a batch that writes nothing leaves no folder behind.
TEST_F(ReportTest, ABatchMakesItsOutputFolderOnlyForItsFirstOutput) {
  const std::string game = kExamples + "/game.txt";
  { std::ofstream(path("file")) << "x"; }
  struct Case {
    const char* what;
    std::string out;
    std::vector<std::string> files;
    int status;
    bool made;
    const char* error;  // in the message, told once
  };
  const Case cases[] = {
      {"no game read", path("a/b/c"), {path("missing.txt"), path("gone.txt")}, 1, false, nullptr},
      {"a game read after one that is not",
       path("d/e"),
       {path("missing.txt"), game},
       1,
       true,
       nullptr},
      {"a folder below a file",
       path("file/sub"),
       {game, kExamples + "/1.txt"},
       1,
       false,
       "cannot use the folder"},
      {"a file in the folder's place", path("file"), {game}, 1, false, "cannot use the folder"},
  };
  for (const Case& c : cases) {
    for (const char* jobs : {"1", "3"}) {
      std::vector<std::string> args = {"csv", "--each", "--jobs", jobs, "-o", c.out};
      args.insert(args.end(), c.files.begin(), c.files.end());
      const Outcome run = report(args);
      EXPECT_EQ(run.status, c.status) << c.what << " " << jobs << ": " << run.err;
      EXPECT_EQ(std::filesystem::is_directory(c.out), c.made) << c.what << " " << jobs;
      if (c.error) {
        const size_t first = run.err.find(c.error);
        EXPECT_NE(first, std::string::npos) << c.what << " " << jobs << ": " << run.err;
        EXPECT_EQ(run.err.find(c.error, first + 1), std::string::npos) << c.what << ": " << run.err;
      }
    }
    if (c.made) {
      EXPECT_EQ(fileBytes(c.out + "/game.csv"), report({"csv", game}).out) << c.what;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(path("a")));
}

TEST_F(ReportTest, AGameFileThatIsNoFileOrTooLargeIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
  { std::ofstream(path("huge.txt")); }
  std::filesystem::resize_file(path("huge.txt"), (uint64_t{256} << 20) + 1);  // sparse
  struct Case {
    std::string file;
    const char* error;
  };
  const Case cases[] = {
      {"/dev/zero", "it is a character device"},
      {path("fifo"), "it is a FIFO"},
      {path("huge.txt"), "larger than 256 MiB"},
      {folder_.string(), "Is a directory"},
  };
  for (const Case& c : cases) {
    const Outcome run = report({"stats", c.file});
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_NE(run.err.find(c.file), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

TEST_F(ReportTest, RunningOutOfMemoryIsAMessageAndExitStatusOne) {
  // The sanitizers reserve far more address space than the limit allows.
  if (kSanitized) GTEST_SKIP() << "an address space limit does not fit the sanitizers";
  const std::string limit = "ulimit -v 60000; ";  // KiB
  { std::ofstream(path("large.txt")); }
  std::filesystem::resize_file(path("large.txt"), 100 << 20);  // read whole into memory
  {
    // A million plays set up by a file of a megabyte.
    std::ofstream plays(path("plays.txt"), std::ios::binary);
    plays << "NPL 1000000\n" << std::string(1100000, 'x') << "\n";
  }
  struct Case {
    std::string file;
    bool mustFail;  // a reader that needs less memory may read it
  };
  const Case cases[] = {{path("large.txt"), true}, {path("plays.txt"), false}};
  for (const Case& c : cases) {
    const Outcome run = report({"csv", c.file}, limit);
    if (c.mustFail) {
      EXPECT_EQ(run.status, 1) << c.file;
    }
    ASSERT_TRUE(run.status == 0 || run.status == 1) << c.file << ": " << run.err;
    if (run.status == 1) {
      EXPECT_NE(run.err.find(c.file), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("Cannot allocate memory"), std::string::npos) << run.err;
    }
  }
}

// Memory that runs out within a line of an edit script: the message names
// the line (each step kept for undo holds a copy of a large game here).
TEST_F(ReportTest, RunningOutOfMemoryInAnEditScriptNamesTheLine) {
  if (kSanitized) GTEST_SKIP() << "an address space limit does not fit the sanitizers";
  {
    std::ofstream plays(path("plays.txt"), std::ios::binary);
    plays << "NPL 1000000\n" << std::string(1100000, 'x') << "\n";
  }
  std::string script;
  for (int day = 10; day < 30; ++day)
    script += "gametime 2026-05-" + std::to_string(day) + " 18:30\n";
  const Outcome run = test::runReport({"edit", "-", "--print", "linescore", path("plays.txt")},
                                      script, "ulimit -v 200000; ");
  ASSERT_TRUE(run.status == 0 || run.status == 1) << run.err;
  if (run.status == 1) {
    EXPECT_EQ(run.err.rfind("nubara-report: standard input: line ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(": Cannot allocate memory\n"), std::string::npos) << run.err;
  }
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
    // The same files with the same bytes in both folders.
    auto filesIn = [&](const std::string& folder) {
      std::map<std::string, std::string> files;
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
          files[entry.path().filename().string()] = fileBytes(entry.path().string());
      return files;
    };
    const auto one = filesIn(path("out1"));
    EXPECT_GE(one.size(), 10u);
    EXPECT_TRUE(one == filesIn(path("out4")));
  }
}

// Started without standard error, a batch still writes every output file
// whole: a message for a file that cannot be read must not go into an
// output file that another thread has open under the closed stream's number.
TEST_F(ReportTest, ABatchStartedWithoutStandardErrorKeepsItsMessagesOutOfItsFiles) {
  std::vector<std::string> files;
  for (int i = 0; i < 60; ++i) {
    files.push_back(path((i % 3 == 1 ? "missing" : "g") + std::to_string(i) + ".txt"));
    if (i % 3 != 1) std::filesystem::copy_file(kExamples + "/game.txt", files.back());
  }
  const std::string single = report({"csv", kExamples + "/game.txt"}).out;
  for (const char* jobs : {"1", "4"}) {
    const std::string out = path(std::string("out") + jobs);
    std::vector<std::string> args = {"csv", "--each", "--jobs", jobs, "-o", out};
    args.insert(args.end(), files.begin(), files.end());
    const Outcome run = report(args, "sh -c 'exec \"$0\" \"$@\" 2>&-' ");
    EXPECT_EQ(run.status, 1) << jobs;
    EXPECT_EQ(run.err, "") << jobs;
    size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
      EXPECT_TRUE(sameBytes(fileBytes(entry.path().string()), single)) << entry.path();
      ++written;
    }
    EXPECT_EQ(written, 40u) << jobs;
  }
}

}  // namespace
}  // namespace nubara
