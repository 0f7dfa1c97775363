#include "io/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "io/batched_closes.h"
#include "io/file_bytes.h"
#include "open_descriptors.h"
#include "temp_folder.h"

namespace nubara {
namespace {

namespace fs = std::filesystem;

const std::string kNew = "GAME 1777867500000\nTNA BEF new\n";
const std::string kOld = "GAME 0000\nTNA BEF old\n";

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A scratch folder with the odd things a user may name: FIFOs, sockets,
// sparse files, links. Descriptors it opens are closed at the end.
class FileIo : public ::testing::Test {
 protected:
  ~FileIo() override {
    for (int fd : open_) ::close(fd);
  }

  std::string path(const std::string& name) const { return folder_.path(name); }
  std::string write(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
    const std::string file = folder_.write(name, bytes);
    ::chmod(file.c_str(), mode);
    return file;
  }
  std::string link(const std::string& name, const std::string& target) {
    fs::create_symlink(target, path(name));
    return path(name);
  }
  std::string fifo(const std::string& name) {
    EXPECT_EQ(::mkfifo(path(name).c_str(), 0644), 0);
    return path(name);
  }
  // A FIFO with a reader: the descriptor the bytes written come out of.
  int readerOf(const std::string& fifoPath) {
    const int fd = ::open(fifoPath.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    open_.push_back(fd);
    return fd;
  }
  std::string socket(const std::string& name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path(name).c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    open_.push_back(fd);
    return path(name);
  }
  // A file of `size` bytes that takes no room on disk.
  std::string sparse(const std::string& name, int64_t size) {
    write(name, "");
    EXPECT_EQ(::truncate(path(name).c_str(), size), 0);
    return path(name);
  }
  std::string contents(const std::string& file) const {
    std::string bytes;
    EXPECT_TRUE(readFile(file, bytes).ok()) << file;
    return bytes;
  }
  static std::string drain(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, size_t(got));
    return bytes;
  }
  // Names in the folder that a write left behind.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.folder())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(kTemporaryPrefix, 0) == 0) names.push_back(name);
    }
    return names;
  }
  mode_t modeOf(const std::string& file) const {
    struct stat info {};
    ::lstat(file.c_str(), &info);
    return info.st_mode;
  }

  test::TempFolder folder_;
  std::vector<int> open_;
};

TEST_F(FileIo, ReadsOnlyRegularFilesWithinTheLimit) {
  const std::string hundred(100, 'x');
  write("game.txt", kOld);
  write("hundred.txt", hundred);
  link("link.txt", "game.txt");
  fs::create_directory(path("folder"));
  fifo("fifo");
  socket("socket");
  sparse("huge.txt", kMaxGameFileBytes + 1);
  struct Case {
    const char* what;
    std::string path;
    int64_t limit;
    const char* error;  // null: the read succeeds and gives `bytes`
    std::string bytes;
  };
  const Case cases[] = {
      {"a regular file", path("game.txt"), kMaxGameFileBytes, nullptr, kOld},
      {"a link to one", path("link.txt"), kMaxGameFileBytes, nullptr, kOld},
      {"a file of just the limit", path("hundred.txt"), 100, nullptr, hundred},
      {"a file above the limit", path("hundred.txt"), 99, "larger than 99 bytes", ""},
      {"a sparse file above 256 MiB", path("huge.txt"), kMaxGameFileBytes, "larger than 256 MiB",
       ""},
      {"a missing file", path("missing.txt"), kMaxGameFileBytes, "No such file or directory", ""},
      {"a folder", path("folder"), kMaxGameFileBytes, "Is a directory", ""},
      // Would block for ever in open() if it were opened as a file.
      {"a FIFO without a writer", path("fifo"), kMaxGameFileBytes, "it is a FIFO", ""},
      // Would grow until memory runs out if it were read.
      {"an endless device", "/dev/zero", kMaxGameFileBytes, "it is a character device", ""},
      {"a socket", path("socket"), kMaxGameFileBytes, "it is a socket", ""},
  };
  // One buffer for every case, after a larger file: a reading reuses its
  // memory and gives exactly the file's bytes.
  FileBytes buffer;
  ASSERT_TRUE(readFile(write("large.txt", std::string(5000, 'L')), buffer).ok());
  for (const Case& c : cases) {
    std::string bytes = "untouched";
    const Status status = readFile(c.path, bytes, c.limit);
    const Status buffered = readFile(c.path, buffer, c.limit);
    EXPECT_EQ(buffered.message(), status.message()) << c.what;
    if (!c.error) {
      ASSERT_TRUE(status.ok()) << c.what << ": " << status.message();
      EXPECT_EQ(bytes, c.bytes) << c.what;
      EXPECT_EQ(buffer.view(), c.bytes) << c.what;
      EXPECT_GE(buffer.capacity(), 5000u) << c.what;
      continue;
    }
    EXPECT_FALSE(status.ok()) << c.what;
    EXPECT_TRUE(contains(status.message(), c.path)) << c.what << ": " << status.message();
    EXPECT_TRUE(contains(status.message(), c.error)) << c.what << ": " << status.message();
    EXPECT_EQ(bytes, "untouched") << c.what;
    EXPECT_EQ(buffer.size(), 0u) << c.what;
  }
}

// A buffer looks the files of the folder of the file before up from that
// folder: every file still gives what its path names, across folders,
// names without a folder, and a folder emptied, removed and made again.
TEST_F(FileIo, FilesOfOneFolderAfterAnotherReadAsByTheirPaths) {
  fs::create_directories(path("a"));
  fs::create_directories(path("b"));
  write("a/1.txt", "a1");
  write("a/2.txt", "a2");
  write("b/1.txt", "b1");
  const std::string here = fs::current_path().string();
  fs::current_path(folder_.folder());
  struct Step {
    std::string path;
    const char* bytes;  // null: the read fails with `error`
    const char* error;
    void (*before)(const std::string& root);  // a change of the folders first, or null
  };
  const Step steps[] = {
      {path("a/1.txt"), "a1", nullptr, nullptr},
      {path("a/2.txt"), "a2", nullptr, nullptr},
      {path("a/missing.txt"), nullptr, "No such file or directory", nullptr},
      {path("a/"), nullptr, "Is a directory", nullptr},
      {path("a") + "/../b/1.txt", "b1", nullptr, nullptr},
      {path("b/1.txt"), "b1", nullptr, nullptr},
      {path("b/1.txt"), "b1", nullptr, nullptr},
      {"a/1.txt", "a1", nullptr, nullptr},
      {"a/2.txt", "a2", nullptr, nullptr},
      {path("a/1.txt"), "a1", nullptr, nullptr},
      {path("a/2.txt"), nullptr, "No such file or directory",
       [](const std::string& root) { fs::remove(root + "/a/2.txt"); }},
      {path("a/1.txt"), nullptr, "No such file or directory",
       [](const std::string& root) { fs::remove_all(root + "/a"); }},
      {path("a/1.txt"), "again", nullptr,
       [](const std::string& root) {
         fs::create_directories(root + "/a");
         std::FILE* file = std::fopen((root + "/a/1.txt").c_str(), "w");
         std::fputs("again", file);
         std::fclose(file);
       }},
      {"b/1.txt", "b1", nullptr, nullptr},
  };
  FileBytes buffer;
  for (const Step& step : steps) {
    if (step.before) step.before(folder_.folder());
    const Status status = readFile(step.path, buffer);
    if (step.bytes) {
      EXPECT_TRUE(status.ok()) << step.path << ": " << status.message();
      EXPECT_EQ(buffer.view(), step.bytes) << step.path;
    } else {
      EXPECT_EQ(status.message(), "cannot " +
                                      std::string(step.error[0] == 'I' ? "read " : "open ") +
                                      step.path + ": " + step.error);
    }
  }
  fs::current_path(here);
}

TEST_F(FileIo, AFileOfNoKnownSizeOrThatGrowsIsReadToItsEnd) {
  // The system's files report no size, or a page for a few bytes; a buffer
  // that held more before must not lend them its old bytes.
  FileBytes buffer;
  ASSERT_TRUE(readFile(write("large.txt", std::string(70000, 'L')), buffer).ok());
  ASSERT_TRUE(readFile("/proc/self/stat", buffer).ok());
  EXPECT_GT(buffer.size(), 0u);
  EXPECT_LT(buffer.size(), 70000u);
  EXPECT_EQ(buffer.view().find('L'), std::string_view::npos);
  std::string text;
  ASSERT_TRUE(readFile("/proc/self/stat", text).ok());
  EXPECT_GT(text.size(), 0u);

  // Beyond the limit by growing, not by its size: refused once it passes it.
  const Status status = readFile("/proc/self/maps", text, 10);
  EXPECT_FALSE(status.ok());
  EXPECT_TRUE(contains(status.message(), "larger than 10 bytes")) << status.message();
}

// Files read in groups are closed a group at a time: never more than the
// bound stay open, a file written or the buffer's end closes them all,
// and a descriptor opened by anything else among them is left open.
TEST_F(FileIo, ABatchClosesTheFilesItReadAGroupAtATimeAndNoOtherDescriptor) {
  std::vector<std::string> games;
  for (int i = 0; i < 3 * static_cast<int>(kMaxQueuedCloses); ++i)
    games.push_back(write("game" + std::to_string(i) + ".txt", kNew + std::to_string(i)));
  write("hundred.txt", std::string(100, 'x'));
  fs::create_directory(path("folder"));
  const std::string ours = folder_.folder() + "/";
  const std::string proc = "/proc/" + std::to_string(::getpid()) + "/";
  std::vector<int> others;
  size_t mostOpen = 0;
  {
    FileBytes bytes(FileCloses::InGroups);
    for (size_t i = 0; i < games.size(); ++i) {
      ASSERT_TRUE(readFile(games[i], bytes).ok()) << i;
      EXPECT_EQ(bytes.view(), kNew + std::to_string(i));
      if (i % 10 == 3) {
        // Refused before it is opened, and refused once opened or while read.
        EXPECT_FALSE(readFile(path("missing.txt"), bytes).ok());
        EXPECT_FALSE(readFile(path("folder"), bytes).ok());
        EXPECT_FALSE(readFile(path("hundred.txt"), bytes, 99).ok());
        EXPECT_FALSE(readFile("/proc/self/maps", bytes, 10).ok());
      }
      // Another part of the program opens a file between two readings: its
      // number falls among theirs.
      if (i % 10 == 5) {
        others.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        ASSERT_GE(others.back(), 0);
      }
      const size_t open = test::descriptorsNaming(ours) + test::descriptorsNaming(proc + "maps");
      EXPECT_LT(open, kMaxQueuedCloses) << i;
      mostOpen = std::max(mostOpen, open);
      if (i == games.size() / 2) {
        ASSERT_TRUE(writeFileAtomically(path("written.txt"), kOld).ok());
        EXPECT_EQ(test::descriptorsNaming(ours), 0u) << "a file written closes the queue first";
      }
    }
  }
  struct rlimit limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  if (limit.rlim_cur >= 16 * kMaxQueuedCloses) {
    EXPECT_EQ(mostOpen, kMaxQueuedCloses - 1) << "the files were closed one by one";
  }
  EXPECT_EQ(test::descriptorsNaming(ours), 0u);
  EXPECT_EQ(test::descriptorsNaming(proc + "maps"), 0u);
  for (const int fd : others) {
    EXPECT_NE(::fcntl(fd, F_GETFD), -1) << "descriptor " << fd << " was closed";
    ::close(fd);
  }
}

// A low limit of open files: a buffer made under it closes each file at
// once; one lowered under a buffer, so that the queue takes the last free
// descriptors, still reads every file.
TEST_F(FileIo, ABatchReadsEveryFileUnderALowLimitOfOpenFiles) {
  std::vector<std::string> games;
  for (int i = 0; i < 40; ++i)
    games.push_back(write("game" + std::to_string(i) + ".txt", kNew + std::to_string(i)));
  const std::string ours = folder_.folder() + "/";
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  for (const bool lowerFirst : {true, false}) {
    struct rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(lowestFree) + 3;
    if (lowerFirst) {
      ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    }
    {
      FileBytes bytes(FileCloses::InGroups);
      if (!lowerFirst) {
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
      }
      for (size_t i = 0; i < games.size(); ++i) {
        const Status status = readFile(games[i], bytes);
        EXPECT_TRUE(status.ok()) << lowerFirst << " " << i << ": " << status.message();
        EXPECT_EQ(bytes.view(), kNew + std::to_string(i));
        if (lowerFirst) {
          EXPECT_EQ(test::descriptorsNaming(ours), 0u) << i;
        }
      }
    }
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(test::descriptorsNaming(ours), 0u) << lowerFirst;
  }
}

TEST_F(FileIo, WritesEachKindOfTargetOrRefusesItAndKeepsItWhole) {
  write("game.txt", kOld, 0640);
  write("read-only.txt", kOld, 0444);
  fs::create_directory(path("folder"));
  const int reader = readerOf(fifo("read-fifo"));
  fifo("lonely-fifo");
  socket("socket");
  struct Case {
    const char* what;
    std::string path;
    const char* error;  // null: written
    int reader = -1;    // where the bytes come out, for a FIFO
  };
  const Case cases[] = {
      {"a new file", path("new.txt"), nullptr},
      {"a regular file", path("game.txt"), nullptr},
      {"a read-only file", path("read-only.txt"), "the file is read-only"},
      {"a folder", path("folder"), "Is a directory"},
      {"a FIFO with a reader", path("read-fifo"), nullptr, reader},
      {"a FIFO that no program reads", path("lonely-fifo"), "no program reads from the FIFO"},
      {"a character device", "/dev/null", nullptr},
      {"a full device", "/dev/full", "No space left on device"},
      {"a socket", path("socket"), "it is a socket"},
      {"a file in a missing folder", path("no/such/game.txt"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    const mode_t kindBefore = modeOf(c.path) & S_IFMT;
    std::string before;
    if (S_ISREG(kindBefore)) before = contents(c.path);
    const Status status = writeFileAtomically(c.path, kNew);
    if (c.error) {
      EXPECT_FALSE(status.ok()) << c.what;
      EXPECT_TRUE(contains(status.message(), c.path)) << c.what << ": " << status.message();
      EXPECT_TRUE(contains(status.message(), c.error)) << c.what << ": " << status.message();
      if (S_ISREG(kindBefore)) {
        EXPECT_EQ(contents(c.path), before) << c.what;
      }
    } else {
      EXPECT_TRUE(status.ok()) << c.what << ": " << status.message();
      if (c.reader >= 0) {
        EXPECT_EQ(drain(c.reader), kNew) << c.what;
      }
      if (S_ISREG(modeOf(c.path))) {
        EXPECT_EQ(contents(c.path), kNew) << c.what;
      }
    }
    // A FIFO, a device or a socket is never replaced by a regular file.
    if (kindBefore != 0) {
      EXPECT_EQ(modeOf(c.path) & S_IFMT, kindBefore) << c.what;
    }
  }
  EXPECT_EQ(modeOf(path("game.txt")) & 07777, 0640u);  // a replaced file keeps its mode
  EXPECT_EQ(modeOf(path("read-only.txt")) & 07777, 0444u);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(modeOf(path("new.txt")) & 07777, 0666u & ~mask);
  EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

TEST_F(FileIo, FollowsLinksThatLeadToAFileAndRefusesTheRest) {
  write("game.txt", kOld);
  write("read-only.txt", kOld, 0444);
  link("link.txt", "game.txt");
  link("link-of-link.txt", "link.txt");
  link("dangling.txt", "nowhere.txt");
  link("loop-a.txt", "loop-b.txt");
  link("loop-b.txt", "loop-a.txt");
  link("to-read-only.txt", "read-only.txt");
  link("to-fifo", fifo("fifo"));
  const int fifoReader = readerOf(path("fifo"));
  int pipeEnds[2];
  ASSERT_EQ(::pipe2(pipeEnds, O_NONBLOCK), 0);
  open_.insert(open_.end(), {pipeEnds[0], pipeEnds[1]});
  int socketEnds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, socketEnds), 0);
  open_.insert(open_.end(), {socketEnds[0], socketEnds[1]});
  struct Case {
    const char* what;
    std::string path;
    const char* error;        // null: written
    std::string file;         // the regular file that must hold the bytes afterwards
    int reader = -1;          // or where they come out
    int standardOutput = -1;  // what standard output is during the write
  };
  const Case cases[] = {
      {"a link to a file", path("link.txt"), nullptr, path("game.txt")},
      {"a link to a link to a file", path("link-of-link.txt"), nullptr, path("game.txt")},
      {"a link to a read-only file", path("to-read-only.txt"), "the file is read-only", ""},
      {"a dangling link", path("dangling.txt"), "the link cannot be resolved", ""},
      {"a loop of links", path("loop-a.txt"), "the link cannot be resolved", ""},
      {"a link to a FIFO with a reader", path("to-fifo"), nullptr, "", fifoReader},
      {"/dev/stdout as a pipe", "/dev/stdout", nullptr, "", pipeEnds[0], pipeEnds[1]},
      {"/dev/stdout as a socket", "/dev/stdout", "it is a socket", "", -1, socketEnds[1]},
  };
  for (const Case& c : cases) {
    write("game.txt", kOld);
    Status status = Status::Ok();
    if (c.standardOutput >= 0) {
      std::fflush(stdout);
      const int saved = ::dup(STDOUT_FILENO);
      ::dup2(c.standardOutput, STDOUT_FILENO);
      status = writeFileAtomically(c.path, kNew);
      ::dup2(saved, STDOUT_FILENO);
      ::close(saved);
    } else {
      status = writeFileAtomically(c.path, kNew);
    }
    if (c.error) {
      EXPECT_FALSE(status.ok()) << c.what;
      EXPECT_TRUE(contains(status.message(), c.path)) << c.what << ": " << status.message();
      EXPECT_TRUE(contains(status.message(), c.error)) << c.what << ": " << status.message();
    } else {
      EXPECT_TRUE(status.ok()) << c.what << ": " << status.message();
    }
    if (!c.file.empty()) {
      EXPECT_EQ(contents(c.file), kNew) << c.what;
    }
    if (c.reader >= 0) {
      EXPECT_EQ(drain(c.reader), kNew) << c.what;
    }
    // The links stay links; nothing else was written.
    if (c.path.rfind(folder_.folder(), 0) == 0) {
      EXPECT_TRUE(fs::is_symlink(c.path)) << c.what;
    }
    if (c.file.empty()) {
      EXPECT_EQ(contents(path("game.txt")), kOld) << c.what;
    }
  }
  EXPECT_EQ(contents(path("read-only.txt")), kOld);
  EXPECT_FALSE(fs::exists(path("nowhere.txt")));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(FileIo, NamesUpToTheSystemsLimitAndInAnyBytesWork) {
  struct Case {
    const char* what;
    std::string name;
  };
  const Case cases[] = {
      {"a name of 242 bytes", std::string(238, 'g') + ".txt"},
      {"a name of 255 bytes, the most a folder takes", std::string(251, 'g') + ".txt"},
      {"a Shift-JIS name", "\x83\x65\x83\x58\x83\x67.txt"},  // テスト
      {"a name like a temporary file's", std::string(kTemporaryPrefix) + "abcdef"},
  };
  for (const Case& c : cases) {
    const std::string target = path(c.name);
    for (const std::string& bytes : {kOld, kNew}) {  // a new file, then replacing it
      const Status status = writeFileAtomically(target, bytes);
      ASSERT_TRUE(status.ok()) << c.what << ": " << status.message();
      EXPECT_EQ(contents(target), bytes) << c.what;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.folder()), fs::directory_iterator()), 1)
        << c.what;
    fs::remove(target);
  }
}

TEST_F(FileIo, ASaveKilledHalfWayLeavesTheOldFileAndAHiddenTemporaryOfItsOwn) {
  const std::string target = write("game.txt", kOld);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The system ends the save when the file grows past 4 KiB (SIGXFSZ).
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    writeFileAtomically(target, std::string(1 << 20, 'x'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
  EXPECT_EQ(contents(target), kOld);
  const std::vector<std::string> left = leftovers();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].size(), std::strlen(kTemporaryPrefix) + 6) << left[0];
}

// The signal that the file size limit's SIGXFSZ passes on, half-way
// through a save's writing of its temporary file.
int interruptToRaise = 0;
extern "C" void raiseTheInterrupt(int) { ::raise(interruptToRaise); }

// SIGINT, SIGTERM and SIGHUP during a save remove its temporary file and
// still end the program by that signal; the old file stays as it was.
TEST_F(FileIo, AnInterruptedSaveRemovesItsTemporaryFileAndEndsAsTheSignalWould) {
  for (const int interrupt : {SIGINT, SIGTERM, SIGHUP}) {
    const std::string target = write("game.txt", kOld);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      removeTemporariesOnInterrupt();
      interruptToRaise = interrupt;
      ::signal(SIGXFSZ, raiseTheInterrupt);
      const rlimit small{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &small);
      writeFileAtomically(target, std::string(1 << 20, 'x'));
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(interrupt) << ": the save was not interrupted";
    EXPECT_EQ(WTERMSIG(status), interrupt);
    EXPECT_EQ(contents(target), kOld) << strsignal(interrupt);
    EXPECT_TRUE(leftovers().empty()) << strsignal(interrupt) << ": " << leftovers().front();
  }

  // A signal the program was started to ignore stays ignored.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGHUP, SIG_IGN);
    removeTemporariesOnInterrupt();
    struct sigaction hangUp {};
    ::sigaction(SIGHUP, nullptr, &hangUp);
    ::_exit(hangUp.sa_handler == SIG_IGN ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Only the program's own temporary files older than a day are leftovers;
// none is removed.
TEST_F(FileIo, LeftoversOfKilledSavesAreFoundWhenOlderThanADay) {
  const int64_t now = ::time(nullptr);
  struct Case {
    const char* name;
    int64_t age;  // seconds since it was last changed
    bool stale;
  };
  const Case cases[] = {
      {".nubara-aB3xY9", 2 * kStaleTemporaryAge, true},
      {".nubara-Zz0000", kStaleTemporaryAge + 60, true},
      {".nubara-fresh1", 60, false},                      // perhaps a save in progress
      {".nubara-abc", 2 * kStaleTemporaryAge, false},     // not the program's name
      {".nubara-abc-de", 2 * kStaleTemporaryAge, false},  // nor this
      {"nubara-aB3xY9", 2 * kStaleTemporaryAge, false},   // not hidden
  };
  for (const Case& c : cases) {
    const std::string file = write(c.name, "x");
    const timespec times[2] = {{now - c.age, 0}, {now - c.age, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  }
  ASSERT_EQ(::mkdir(path(".nubara-Folder").c_str(), 0755), 0);
  const std::vector<std::string> expected = {path(".nubara-Zz0000"), path(".nubara-aB3xY9")};
  EXPECT_EQ(staleTemporaries(folder_.folder(), now), expected);
  for (const Case& c : cases) EXPECT_TRUE(fs::exists(path(c.name))) << c.name;
  EXPECT_TRUE(staleTemporaries(path("missing-folder"), now).empty());
}

// Only root may give a file to another user; without root the test skips.
TEST_F(FileIo, RootSavingAnotherUsersFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  const std::string target = write("game.txt", kOld, 0640);
  ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  ASSERT_TRUE(writeFileAtomically(target, kNew).ok());
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(contents(target), kNew);
}

// A folder of the set-group-id bit gives a new file its own group: a file
// saved there keeps the group it had, also when that is the user's.
TEST_F(FileIo, AFileSavedInAFolderThatPassesItsGroupOnKeepsItsGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another group";
  const std::string shared = path("shared");
  ASSERT_EQ(::mkdir(shared.c_str(), 0775), 0);
  ASSERT_EQ(::chown(shared.c_str(), 0, 65534), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
  for (const gid_t group : {::getegid(), gid_t{65534}}) {
    const std::string target = write("shared/game.txt", kOld, 0644);
    ASSERT_EQ(::chown(target.c_str(), ::geteuid(), group), 0);
    ASSERT_TRUE(writeFileAtomically(target, kNew).ok());
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(contents(target), kNew);
  }
}

// Where the rename would not leave the same file for everyone, the save
// is refused with the reason and both the file and its names stay as they
// were: a second name (hard link) would keep the old content; another
// user's file would become the saver's (and in a sticky folder the rename
// is not allowed at all). The saver is user 65534, which needs root to set up.
TEST_F(FileIo, ASaveThatWouldNotKeepTheSameFileIsRefusedWithTheReason) {
  const std::string hard = write("hard.txt", kOld);
  fs::create_hard_link(hard, path("second-name.txt"));
  Status status = writeFileAtomically(hard, kNew);
  EXPECT_EQ(status.reason(), StatusReason::HardLinks) << status.message();
  EXPECT_TRUE(contains(status.message(), "the file has 2 names (hard links)")) << status.message();
  EXPECT_EQ(contents(path("second-name.txt")), kOld);
  EXPECT_TRUE(leftovers().empty());

  if (::geteuid() != 0) GTEST_SKIP() << "needs root to save as another user";
  const uid_t nobody = 65534;
  ASSERT_EQ(::chmod(folder_.folder().c_str(), 0711), 0);
  struct Case {
    const char* what;
    mode_t folderMode;
    uid_t fileOwner;
    StatusReason reason;  // Text: saved
  };
  const Case cases[] = {
      {"another user's file", 0777, 0, StatusReason::OtherOwner},
      {"another user's file in a sticky folder", 01777, 0, StatusReason::StickyFolder},
      {"one's own file in a sticky folder", 01777, nobody, StatusReason::Text},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string folder = path("shared" + std::to_string(index++));
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const std::string target =
        write(folder.substr(folder_.folder().size() + 1) + "/game.txt", kOld, 0666);
    ASSERT_EQ(::chown(target.c_str(), c.fileOwner, c.fileOwner), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(100);
      const Status saved = writeFileAtomically(target, kNew);
      ::_exit(saved.ok() ? static_cast<int>(StatusReason::Text) : static_cast<int>(saved.reason()));
    }
    int exit = 0;
    ASSERT_EQ(::waitpid(child, &exit, 0), child);
    ASSERT_TRUE(WIFEXITED(exit)) << c.what;
    EXPECT_EQ(WEXITSTATUS(exit), static_cast<int>(c.reason)) << c.what;
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, c.fileOwner) << c.what;
    EXPECT_EQ(contents(target), c.reason == StatusReason::Text ? kNew : kOld) << c.what;
  }
}

TEST_F(FileIo, SameFileComparesDeviceAndInode) {
  write("game.txt", kOld);
  write("other.txt", kOld);
  link("link.txt", "game.txt");
  fs::create_hard_link(path("game.txt"), path("hard.txt"));
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {path("game.txt"), path("game.txt"), true},
      {path("game.txt"), path("link.txt"), true},
      {path("hard.txt"), path("game.txt"), true},
      {path("game.txt"), folder_.folder() + "/./game.txt", true},
      {path("game.txt"), path("other.txt"), false},  // same bytes, another file
      {path("game.txt"), path("missing.txt"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(sameFile(c.a, c.b), c.same) << c.a << " " << c.b;
}

}  // namespace
}  // namespace nubara
