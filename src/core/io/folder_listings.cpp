#include "io/folder_listings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace nubara {
namespace {

// Fewer files than this from one folder are looked up one by one: a listing
// would hardly pay for itself.
constexpr size_t kFewestFilesListed = 64;

// A folder of this many bytes (its entries' records, as the system counts
// them) holds about this many entries per byte; ext4 takes some 28 bytes
// for an entry of a short name, tmpfs 20.
constexpr off_t kBytesPerEntry = 32;

// A folder the batch reads files from, and once listed the names of its
// regular files.
struct Folder {
  enum State : int { kNotListed, kListing, kListed, kNotToBeListed };
  std::string path;  // the registry's key views it: a Folder is never moved
  size_t files = 0;  // of the batch
  std::atomic<int> state{kNotListed};
  // Written by the thread that lists it, read once `state` says kListed.
  dev_t device = 0;
  ino_t inode = 0;
  std::string names;  // the regular files' names, one after the other
  std::unordered_set<std::string_view> regular;
};

struct Registry {
  std::unordered_map<std::string_view, std::unique_ptr<Folder>> folders;
};

std::atomic<Registry*> active{nullptr};

// Lists the folder held open as `folderFd` into `folder`: false when it is
// not to be listed (it cannot be read, or it is large for what the batch
// reads of it).
bool list(Folder& folder, int folderFd) {
  const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool listed = ::fstat(fd, &info) == 0 &&
                info.st_size / kBytesPerEntry <= static_cast<off_t>(4 * folder.files);
  if (listed) {
    folder.device = info.st_dev;
    folder.inode = info.st_ino;
    constexpr size_t kRoom = 1 << 16;
    const std::unique_ptr<char[]> room = std::make_unique_for_overwrite<char[]>(kRoom);
    std::vector<std::pair<size_t, size_t>> names;  // offset and size in folder.names
    for (;;) {
      const long got = ::syscall(SYS_getdents64, fd, room.get(), kRoom);
      if (got == 0) break;
      if (got < 0) {
        listed = false;
        break;
      }
      for (long at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(room.get() + at);
        // Only what the folder itself records as a regular file: a link,
        // or an entry of a kind the system does not say, is looked at.
        if (entry->d_type == DT_REG) {
          const std::string_view name(entry->d_name);
          names.emplace_back(folder.names.size(), name.size());
          folder.names.append(name);
        }
        at += entry->d_reclen;
      }
    }
    if (listed) {
      folder.regular.reserve(names.size());
      for (const auto& [offset, size] : names)
        folder.regular.insert(std::string_view(folder.names).substr(offset, size));
    }
  }
  ::close(fd);
  return listed;
}

}  // namespace

std::string_view folderPrefix(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || slash + 1 == path.size()) return {};
  return path.substr(0, slash + 1);
}

FolderListings::FolderListings(const std::vector<std::string>& paths) {
  auto registry = std::make_unique<Registry>();
  std::unordered_map<std::string_view, size_t> counts;
  for (const std::string& path : paths) {
    const std::string_view folder = folderPrefix(path);
    if (!folder.empty()) ++counts[folder];
  }
  for (const auto& [folder, files] : counts) {
    if (files < kFewestFilesListed) continue;
    auto entry = std::make_unique<Folder>();
    entry->path = folder;
    entry->files = files;
    const std::string_view key = entry->path;
    registry->folders.emplace(key, std::move(entry));
  }
  if (registry->folders.empty()) return;
  Registry* none = nullptr;
  if (active.compare_exchange_strong(none, registry.get())) {
    static_cast<void>(registry.release());  // the registry is active's now
    installed_ = true;
  }
}

FolderListings::~FolderListings() {
  if (installed_) delete active.exchange(nullptr);
}

bool folderMayBeListed(std::string_view folder) {
  const Registry* registry = active.load(std::memory_order_acquire);
  return registry && registry->folders.count(folder) > 0;
}

bool listedAsRegularFile(std::string_view folder, int folderFd, dev_t device, ino_t inode,
                         std::string_view name) {
  const Registry* registry = active.load(std::memory_order_acquire);
  if (!registry) return false;
  const auto found = registry->folders.find(folder);
  if (found == registry->folders.end()) return false;
  Folder& entry = *found->second;
  int state = entry.state.load(std::memory_order_acquire);
  if (state == Folder::kNotListed &&
      entry.state.compare_exchange_strong(state, Folder::kListing, std::memory_order_acquire)) {
    state = list(entry, folderFd) ? Folder::kListed : Folder::kNotToBeListed;
    entry.state.store(state, std::memory_order_release);
  }
  // The listing tells of the folder it was made from: one held open by
  // another thread is the same folder only if it is the same inode.
  return state == Folder::kListed && entry.device == device && entry.inode == inode &&
         entry.regular.count(name) > 0;
}

}  // namespace nubara
