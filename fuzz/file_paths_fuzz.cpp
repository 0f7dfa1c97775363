// Whatever stands in a folder (files of any bytes under odd names, links that
// lead to files, to other links, nowhere or round in a loop, hard links,
// FIFOs, folders, read-only and unreadable modes), reading, writing, joining
// and loading a selection of it never crash or block, never change a file
// they only read, keep a file whose write failed whole, and leave no
// temporary file behind.
//
// The input is a little program: each step is an operation byte and two
// name bytes, and a write takes a length byte and that many bytes of content.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gamefile/file_join.h"
#include "io/file_io.h"
#include "session/load_selection.h"

namespace {

namespace fs = std::filesystem;

void check(bool condition) {
  if (!condition) std::abort();
}

// Kept as the fuzzer's own: a name that looks like a temporary file.
const std::string kLookalike = std::string(nubara::kTemporaryPrefix) + "zzzzzz";

const std::vector<std::string>& names() {
  static const std::vector<std::string> list = {
      "1.txt",
      "2.txt",
      "10.txt",
      "GameScore.txt",
      "a.b.txt",
      "\x83\x65\x83\x58\x83\x67.txt",  // a Shift-JIS name
      std::string(251, 'n') + ".txt",  // 255 bytes, the most a folder takes
      kLookalike,
      "sub",
      "sub/3.txt",
      "sub/GameScore.txt",
      "missing.txt",
  };
  return list;
}

// The scratch folder, made once; on tmpfs where there is one, since every
// write is synced.
// Never freed, so that it outlives the exit handler that removes it.
const std::string& folder() {
  static const std::string* path = [] {
    const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    auto* pattern = new std::string(base + "/nubara-fuzz-XXXXXX");
    check(mkdtemp(pattern->data()) != nullptr);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(folder(), ignored);
    });
    return pattern;
  }();
  return *path;
}

void clearFolder() {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder(), ignored)) {
    // A folder left without permissions must still be emptied.
    chmod(entry.path().c_str(), 0700);
    fs::remove_all(entry.path(), ignored);
  }
}

class Program {
 public:
  explicit Program(std::string_view bytes) : bytes_(bytes) {}
  bool done() const { return at_ >= bytes_.size(); }
  uint8_t byte() { return done() ? 0 : static_cast<uint8_t>(bytes_[at_++]); }
  std::string path() { return folder() + "/" + names()[byte() % names().size()]; }
  std::string text() {
    const size_t length = byte();
    const std::string_view rest = bytes_.substr(std::min(at_, bytes_.size()));
    const std::string content(rest.substr(0, length));
    at_ += content.size();
    return content;
  }
  std::vector<std::string> selection() {
    std::vector<std::string> paths;
    for (int count = 1 + byte() % 4; count > 0; --count) paths.push_back(path());
    return paths;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// The bytes of every regular file (links followed) among `paths`, so a
// later look can tell whether one changed.
std::map<std::string, std::string> snapshot(const std::vector<std::string>& paths) {
  std::map<std::string, std::string> files;
  for (const std::string& path : paths) {
    std::string bytes;
    if (nubara::readFile(path, bytes).ok()) files[path] = bytes;
  }
  return files;
}

void checkUnchanged(const std::map<std::string, std::string>& before) {
  for (const auto& [path, bytes] : before) {
    std::string now;
    check(nubara::readFile(path, now).ok() && now == bytes);
  }
}

void checkNoTemporaryFiles(const std::string& in) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(in, ignored)) {
    const std::string name = entry.path().filename().string();
    check(name == kLookalike || name.rfind(nubara::kTemporaryPrefix, 0) != 0);
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
      checkNoTemporaryFiles(entry.path().string());
    }
  }
}

// A link target inside the folder (relative, so it moves with it), nowhere,
// or a device that takes any bytes.
std::string linkTarget(Program& program) {
  const uint8_t choice = program.byte();
  if (choice % 8 == 6) return "nowhere.txt";
  if (choice % 8 == 7) return "/dev/null";
  return names()[choice % names().size()];
}

void step(Program& program) {
  static constexpr mode_t kModes[] = {0644, 0444, 0000, 0200, 0755, 0600};
  static constexpr int64_t kLimits[] = {nubara::kMaxGameFileBytes, 0, 1, 16, 200};
  switch (program.byte() % 11) {
    case 0: {  // a file of any bytes, made without the code under test
      const std::string path = program.path();
      const std::string content = program.text();
      const int fd =
          open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK, 0644);
      if (fd >= 0) {
        [[maybe_unused]] const ssize_t put = write(fd, content.data(), content.size());
        close(fd);
      }
      break;
    }
    case 1: {
      const std::string path = program.path();
      const std::string target = linkTarget(program);
      // A link at a name of the subfolder points within the subfolder.
      [[maybe_unused]] const int made = symlink(target.c_str(), path.c_str());
      break;
    }
    case 2: {
      const std::string path = program.path();
      [[maybe_unused]] const int made = link(program.path().c_str(), path.c_str());
      break;
    }
    case 3: {
      const std::string path = program.path();
      chmod(path.c_str(), kModes[program.byte() % std::size(kModes)]);
      break;
    }
    case 4:
      mkdir(program.path().c_str(), 0755);
      break;
    case 5:
      mkfifo(program.path().c_str(), 0644);
      break;
    case 6: {
      const std::string path = program.path();
      std::string bytes = "untouched";
      if (!nubara::readFile(path, bytes, kLimits[program.byte() % std::size(kLimits)]).ok()) {
        check(bytes == "untouched");
      }
      break;
    }
    case 7: {
      const std::string path = program.path();
      const std::string content = program.text();
      const auto before = snapshot({path});
      if (nubara::writeFileAtomically(path, content).ok()) {
        std::string now;
        if (nubara::readFile(path, now).ok()) check(now == content);
      } else {
        checkUnchanged(before);
      }
      break;
    }
    case 8: {  // the join never writes onto a part, and keeps what it is given
      const std::vector<std::string> paths = program.selection();
      const auto parts = snapshot(nubara::filesToJoin(paths));
      const nubara::LoadedGame loaded = nubara::loadSelection(paths);
      check(loaded.status.ok() == (loaded.game != nullptr));
      if (paths.size() > 1) checkUnchanged(parts);
      break;
    }
    case 9: {
      const std::vector<std::string> paths = program.selection();
      const auto parts = snapshot(paths);
      std::string joined = "untouched";
      if (!nubara::joinFiles(paths, joined, kLimits[program.byte() % std::size(kLimits)]).ok()) {
        check(joined == "untouched");
      }
      checkUnchanged(parts);
      break;
    }
    case 10: {
      const std::vector<std::string> paths = program.selection();
      const auto files = snapshot(paths);
      const nubara::LoadedGame loaded = nubara::readSelection(paths);
      check(loaded.status.ok() == (loaded.game != nullptr));
      checkUnchanged(files);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  clearFolder();
  Program program(std::string_view(reinterpret_cast<const char*>(data), size));
  for (int steps = 0; steps < 64 && !program.done(); ++steps) step(program);
  checkNoTemporaryFiles(folder());
  return 0;
}
