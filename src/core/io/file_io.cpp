#include "io/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "io/batched_closes.h"
#include "io/file_bytes.h"

namespace nubara {
namespace {

Status fail(StatusAction what, const std::string& path, int error) {
  return Status::System(what, path, error);
}

Status refuse(StatusAction what, const std::string& path, StatusReason why, int64_t number = 0) {
  return Status::Failure(what, path, why, number);
}

// The kind of a file that is not a regular file.
FileKind kindOf(mode_t mode) {
  return S_ISDIR(mode)    ? FileKind::Folder
         : S_ISFIFO(mode) ? FileKind::Fifo
         : S_ISCHR(mode)  ? FileKind::CharacterDevice
         : S_ISBLK(mode)  ? FileKind::BlockDevice
         : S_ISSOCK(mode) ? FileKind::Socket
         : S_ISLNK(mode)  ? FileKind::Link
                          : FileKind::Special;
}

Status notAFile(StatusAction what, const std::string& path, mode_t mode) {
  return refuse(what, path, StatusReason::NotRegularFile, static_cast<int64_t>(kindOf(mode)));
}

// Refuses what the reader must not open: only a regular file within the
// limit is a game file.
Status checkReadable(const std::string& path, const struct stat& info, int64_t limit) {
  if (S_ISDIR(info.st_mode)) return fail(StatusAction::Read, path, EISDIR);
  if (!S_ISREG(info.st_mode)) return notAFile(StatusAction::Read, path, info.st_mode);
  if (info.st_size > limit) return refuse(StatusAction::Read, path, StatusReason::TooLarge, limit);
  return Status::Ok();
}

// `path` up to and with its last '/': the folder by which the reading holds
// a folder open (folderOf() is the same folder as messages name it). Empty
// for a name alone (looked up from the working folder) and for a path that
// ends in '/'.
std::string_view folderPrefix(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || slash + 1 == path.size()) return {};
  return path.substr(0, slash + 1);
}

// FileBytes::folderFd_ of a folder that could not be opened: its files are
// looked up by their paths.
constexpr int kFolderNotOpened = -2;

// The descriptor `open` gives; when the descriptors ran out, tried again
// after closing the files the thread has queued, so that the queue never
// makes a reading fail that would have worked without it.
template <typename Open>
int openForReading(Open open) {
  const int fd = open();
  if (fd >= 0 || (errno != EMFILE && errno != ENFILE) || !closeQueuedFiles()) return fd;
  return open();
}

}  // namespace

FileBytes::FileBytes(FileCloses closes) : closes_(closes) {
  // Touching the thread's queue here also makes it outlive a thread_local
  // FileBytes, whose end closes it.
  if (closes_ == FileCloses::InGroups) boundQueuedCloses();
}

FileBytes::~FileBytes() {
  if (folderFd_ >= 0) ::close(folderFd_);
  if (closes_ == FileCloses::InGroups) closeQueuedFiles();
}

void FileBytes::release(size_t kept) {
  if (capacity_ <= kept) return;
  data_.reset();
  size_ = capacity_ = 0;
}

// The reading's own access to the memory of FileBytes.
class FileBytesAccess {
 public:
  // Where the file at `path` is looked up: `name` from the descriptor `dir`.
  // The second file of the folder of the file before opens that folder
  // (without the rights to read it: looking a file up in it still needs
  // the same rights as along its path); a single file opens nothing more.
  static void lookup(FileBytes& bytes, const std::string& path, int& dir, const char*& name) {
    dir = AT_FDCWD;
    name = path.c_str();
    const std::string_view folder = folderPrefix(path);
    if (folder.empty()) return;
    if (folder != bytes.folder_) {
      forgetFolder(bytes);
      bytes.folder_.assign(folder);
      return;
    }
    if (bytes.folderFd_ == -1) {
      bytes.folderFd_ = openForReading(
          [&] { return ::open(bytes.folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
      if (bytes.folderFd_ < 0) bytes.folderFd_ = kFolderNotOpened;
    }
    if (bytes.folderFd_ >= 0) {
      dir = bytes.folderFd_;
      name = path.c_str() + folder.size();
    }
  }

  static void forgetFolder(FileBytes& bytes) {
    if (bytes.folderFd_ >= 0) ::close(bytes.folderFd_);
    bytes.folderFd_ = -1;
    bytes.folder_.clear();
  }

  static bool inGroups(const FileBytes& bytes) { return bytes.closes_ == FileCloses::InGroups; }
  static char* data(FileBytes& bytes) { return bytes.data_.get(); }
  static void setSize(FileBytes& bytes, size_t size) { bytes.size_ = size; }
  // At least `capacity` bytes of memory whose first `keep` bytes are those held now.
  static void grow(FileBytes& bytes, size_t capacity, size_t keep) {
    if (capacity <= bytes.capacity_) return;
    std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (keep > 0) std::memcpy(larger.get(), bytes.data_.get(), keep);
    bytes.data_ = std::move(larger);
    bytes.capacity_ = capacity;
  }
};

namespace {

// A descriptor of a file read, closed when it goes out of scope (a failed
// allocation included), at once or by way of the thread's queue.
class OpenFile {
 public:
  OpenFile(int fd, bool queued) : fd_(fd), queued_(queued) {}
  ~OpenFile() {
    if (fd_ < 0) return;
    if (queued_)
      queueClose(fd_);
    else
      ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
  bool queued_;
};

Status readRegularFile(const std::string& path, FileBytes& bytes, int64_t limit) {
  using Access = FileBytesAccess;
  Access::setSize(bytes, 0);
  // Looked at before it is opened, so that a FIFO or a device is never
  // opened; opened without blocking and looked at again, in case it was
  // swapped. (Listing the folder once instead of looking at each file cost
  // more than it saved: on ext4 a listing of the season's 2,430 files took
  // about as long as looking at them, and finding each name in it more.)
  int dir;
  const char* name;
  Access::lookup(bytes, path, dir, name);
  struct stat info {};
  if (::fstatat(dir, name, &info, 0) != 0) {
    if (dir == AT_FDCWD) return fail(StatusAction::Open, path, errno);
    // The folder held was removed or replaced since: the path tells.
    Access::forgetFolder(bytes);
    dir = AT_FDCWD;
    name = path.c_str();
    if (::stat(path.c_str(), &info) != 0) return fail(StatusAction::Open, path, errno);
  }
  if (Status status = checkReadable(path, info, limit); !status.ok()) return status;
  const OpenFile file(openForReading([&] {
                        return ::openat(dir, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
                      }),
                      Access::inGroups(bytes));
  if (file.fd() < 0) return fail(StatusAction::Open, path, errno);
  if (::fstat(file.fd(), &info) != 0) return fail(StatusAction::Read, path, errno);
  if (Status status = checkReadable(path, info, limit); !status.ok()) return status;

  // Room for one byte more than the file holds, so that a file that grows
  // while it is read (or whose size the system does not know) is seen to;
  // it still stops at the limit.
  const size_t cap = static_cast<size_t>(limit) + 1;
  const size_t expected = static_cast<size_t>(info.st_size);
  size_t room = std::min(expected + 1, cap);
  Access::grow(bytes, room, 0);
  size_t have = 0;
  for (;;) {
    if (have == room) {
      if (have >= cap) return refuse(StatusAction::Read, path, StatusReason::TooLarge, limit);
      room = std::min(std::max<size_t>(have * 2, 1 << 16), cap);
      Access::grow(bytes, room, have);
    }
    const ssize_t got = ::read(file.fd(), Access::data(bytes) + have, room - have);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(StatusAction::Read, path, errno);
    }
    have += static_cast<size_t>(got);
    // A regular file read short of the room asked for ends there: one that
    // gave just the size looked at needs no second read to say so.
    if (have == expected && have < room) break;
  }
  if (have > static_cast<size_t>(limit))
    return refuse(StatusAction::Read, path, StatusReason::TooLarge, limit);
  Access::setSize(bytes, have);
  return Status::Ok();
}

// Writes all of `bytes` to `fd` and gives 0 or the errno of the failure.
int writeBytes(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t put = ::write(fd, data, left);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += put;
    left -= static_cast<size_t>(put);
  }
  return 0;
}

// writeBytes() for a FIFO or a device: a reader of a pipe that went away is
// the error EPIPE, not a SIGPIPE that would end the program. (A regular
// file raises no SIGPIPE, so a write to one needs none of this.)
int writeAll(int fd, std::string_view bytes) {
  sigset_t pipeSignal, previous, pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;

  const int error = writeBytes(fd, bytes);
  if (error == EPIPE && !alreadyPending) {
    const timespec none{};
    sigtimedwait(&pipeSignal, nullptr, &none);  // the signal this write raised
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return error;
}

// A FIFO or a character device takes the bytes as they come: nothing to
// replace, nothing to sync.
Status writeThrough(const std::string& path, std::string_view bytes) {
  // Not waiting for a reader: a FIFO that no program reads would hold the
  // program for ever.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENXIO) return refuse(StatusAction::Write, path, StatusReason::NoFifoReader);
    return fail(StatusAction::Write, path, errno);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
    ::close(fd);
    return refuse(StatusAction::Write, path, StatusReason::ChangedWhileOpened);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  const int error = writeAll(fd, bytes);
  if (error != 0) {
    ::close(fd);
    return fail(StatusAction::Write, path, error);
  }
  if (::close(fd) != 0) return fail(StatusAction::Write, path, errno);
  return Status::Ok();
}

// The temporary files of the saves in progress, for the handler of the
// interrupting signals: fixed slots of static memory that it reads with
// nothing but lock-free atomics and unlink().
constexpr size_t kTemporarySlots = 256;  // saves at once; more go unremembered
constexpr size_t kTemporaryPathRoom = 4096;
constexpr int kSlotFree = 0, kSlotFilling = 1, kSlotInUse = 2;

// The states apart from the paths, and both constant-initialised, so that
// no page of the paths is touched before a save writes into it: a slot of
// its own per page made every run fault in a megabyte at its start.
constinit std::atomic<int> temporaryStates[kTemporarySlots]{};
constinit char temporaryPaths[kTemporarySlots][kTemporaryPathRoom]{};
static_assert(kSlotFree == 0, "the states start free");
std::atomic<bool> interruptsHandled{false};
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void removeTemporariesAndEnd(int signal) {
  const int saved = errno;
  for (size_t i = 0; i < kTemporarySlots; ++i) {
    if (temporaryStates[i].load(std::memory_order_acquire) == kSlotInUse)
      ::unlink(temporaryPaths[i]);
  }
  errno = saved;
  // SA_RESETHAND gave the signal its default action back: raised again, it
  // ends the program as it would have, once this handler returns.
  ::raise(signal);
}

// A temporary file remembered for the handler while it lives.
class TemporaryInProgress {
 public:
  TemporaryInProgress() = default;
  ~TemporaryInProgress() { forget(); }
  TemporaryInProgress(const TemporaryInProgress&) = delete;
  TemporaryInProgress& operator=(const TemporaryInProgress&) = delete;

  void remember(const std::string& path) {
    if (path.size() >= kTemporaryPathRoom) return;
    for (size_t i = 0; i < kTemporarySlots; ++i) {
      int expected = kSlotFree;
      if (!temporaryStates[i].compare_exchange_strong(expected, kSlotFilling,
                                                      std::memory_order_acquire))
        continue;
      std::memcpy(temporaryPaths[i], path.c_str(), path.size() + 1);
      temporaryStates[i].store(kSlotInUse, std::memory_order_release);
      slot_ = &temporaryStates[i];
      return;
    }
  }
  // Once the file is renamed or removed.
  void forget() {
    if (slot_) slot_->store(kSlotFree, std::memory_order_release);
    slot_ = nullptr;
  }

 private:
  std::atomic<int>* slot_ = nullptr;  // the state of its slot
};

// Holds the interrupting signals back while it lives (when the handler is
// installed), so that a temporary file is never made without being
// remembered.
class InterruptsHeld {
 public:
  InterruptsHeld() : held_(interruptsHandled.load(std::memory_order_relaxed)) {
    if (!held_) return;
    sigset_t interrupts;
    sigemptyset(&interrupts);
    for (const int signal : kInterrupts) sigaddset(&interrupts, signal);
    pthread_sigmask(SIG_BLOCK, &interrupts, &previous_);
  }
  ~InterruptsHeld() {
    if (held_) pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  bool held_;
  sigset_t previous_{};
};

constexpr char kTemporaryLetters[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Opens a new temporary file of a short name of the program's own in
// `folder`, so that a target name near the system's limit still works; it
// is remembered in `inProgress` before any signal can end the program.
int openTemporary(const std::string& folder, std::string& temp, int& error,
                  TemporaryInProgress& inProgress) {
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<size_t> letter(0, sizeof kTemporaryLetters - 2);
  const InterruptsHeld held;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = (folder == "/" ? std::string("/") : folder + "/") + kTemporaryPrefix;
    for (int i = 0; i < 6; ++i) temp += kTemporaryLetters[letter(random)];
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      inProgress.remember(temp);
      return fd;
    }
    if (errno != EEXIST) break;
  }
  error = errno;
  return -1;
}

// Why a rename over the file `old` at `path` would not leave it one file
// of the same owner: its other names would keep the old content, or it
// would become the user's own. `user` is the owner of the files the user
// makes; root gives the new file the old owner, so only a user who is not
// root meets the owner's rule. Ok when nothing stands in the way.
Status keepsTheFile(const std::string& shown, const std::string& path, const struct stat& old,
                    uid_t user) {
  if (old.st_nlink > 1) {
    return refuse(StatusAction::Write, shown, StatusReason::HardLinks,
                  static_cast<int64_t>(old.st_nlink));
  }
  if (user == 0 || old.st_uid == user) return Status::Ok();
  // In a sticky folder the rename itself is refused ("Operation not
  // permitted"): the message says why.
  struct stat folder {};
  const bool sticky = ::stat(folderOf(path).c_str(), &folder) == 0 &&
                      (folder.st_mode & S_ISVTX) != 0 && folder.st_uid != user;
  return refuse(StatusAction::Write, shown,
                sticky ? StatusReason::StickyFolder : StatusReason::OtherOwner);
}

// Replaces the regular file at `path` (or makes it) by way of a temporary
// file and a rename. `old` is the file replaced, or null for a new one.
// Failures name `shown`, the path the caller gave.
Status replaceFile(const std::string& shown, const std::string& path, const struct stat* old,
                   std::string_view bytes) {
  // A file of several names is refused before anything is made.
  if (old && old->st_nlink > 1) return keepsTheFile(shown, path, *old, 0);
  std::string temp;
  int error = 0;
  TemporaryInProgress inProgress;  // forgotten once the file is renamed or removed
  const int fd = openTemporary(folderOf(path), temp, error, inProgress);
  if (fd < 0) return fail(StatusAction::Write, shown, error);
  auto abandon = [&](int failure) {
    ::close(fd);
    ::unlink(temp.c_str());
    return fail(StatusAction::Write, shown, failure);
  };

  if (old) {
    // What the new file was made with: the user's owner, the user's group
    // or the folder's (a folder of the set-group-id bit passes its group
    // on), and 0666 less umask or the folder's default ACL.
    struct stat made {};
    if (::fstat(fd, &made) != 0) return abandon(errno);
    // The new file's owner is the user's (no call to ask who that is).
    if (Status status = keepsTheFile(shown, path, *old, made.st_uid); !status.ok()) {
      ::close(fd);
      ::unlink(temp.c_str());
      return status;
    }
    // The owner first: a change of owner clears the set-id bits of the mode.
    // Where the user may not give the file away (not root), keeping the
    // group may still be allowed.
    if ((old->st_uid != made.st_uid || old->st_gid != made.st_gid) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0) {
      [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    }
    // A new file has no set-id bits to lose to the change of owner, so its
    // mode is still the one looked at.
    if ((made.st_mode & 07777) != (old->st_mode & 07777) && ::fchmod(fd, old->st_mode & 07777) != 0)
      return abandon(errno);
  }

  if (const int failure = writeBytes(fd, bytes); failure != 0) return abandon(failure);
  if (::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    return fail(StatusAction::Write, shown, error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    return fail(StatusAction::Write, shown, error);
  }
  return Status::Ok();
}

// 0 when the user may change the regular file at `path`, EACCES when it is
// read-only (no write permission, or none of its write bits set, which root
// honours too, as editors do), otherwise the errno of the check.
int writeAccess(const std::string& path, const struct stat& info) {
  if ((info.st_mode & 0222) == 0) return EACCES;
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  return 0;
}

Status unresolvedLink(const std::string& path, int error) {
  return Status::SystemReason(StatusAction::Write, path, StatusReason::UnresolvedLink, error);
}

Status writeFile(const std::string& requested, std::string_view bytes, WriteTarget kind) {
  struct stat link {};
  if (::lstat(requested.c_str(), &link) != 0) {
    if (errno != ENOENT) return fail(StatusAction::Write, requested, errno);
    return replaceFile(requested, requested, nullptr, bytes);
  }
  if (kind == WriteTarget::JoinedFile) {
    // The rename replaces the name itself: a link put in its place after
    // this look is replaced, not followed.
    if (!S_ISREG(link.st_mode)) {
      return refuse(StatusAction::Write, requested, StatusReason::JoinedFileNotPlain,
                    static_cast<int64_t>(kindOf(link.st_mode)));
    }
    if (const int error = writeAccess(requested, link); error != 0) {
      if (error == EACCES || error == EPERM)
        return refuse(StatusAction::Write, requested, StatusReason::ReadOnly);
      return fail(StatusAction::Write, requested, error);
    }
    return replaceFile(requested, requested, &link, bytes);
  }
  struct stat target = link;
  const bool isLink = S_ISLNK(link.st_mode);
  if (isLink && ::stat(requested.c_str(), &target) != 0) {
    const int error = errno;
    if (error == ENOENT || error == ELOOP) return unresolvedLink(requested, error);
    return fail(StatusAction::Write, requested, error);
  }
  if (S_ISDIR(target.st_mode)) return fail(StatusAction::Write, requested, EISDIR);
  if (S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode)) return writeThrough(requested, bytes);
  if (!S_ISREG(target.st_mode)) return notAFile(StatusAction::Write, requested, target.st_mode);

  // Saving through a symbolic link updates the file it points to and keeps
  // the link; a link whose path does not lead back to that file (a link of
  // /proc to a deleted file) is not guessed at.
  std::string path = requested;
  if (isLink) {
    char* resolved = ::realpath(requested.c_str(), nullptr);
    if (!resolved) return unresolvedLink(requested, errno);
    path = resolved;
    std::free(resolved);
    struct stat again {};
    if (::stat(path.c_str(), &again) != 0 || again.st_dev != target.st_dev ||
        again.st_ino != target.st_ino) {
      return unresolvedLink(requested, ENOENT);
    }
  }
  if (const int error = writeAccess(path, target); error != 0) {
    if (error == EACCES || error == EPERM)
      return refuse(StatusAction::Write, requested, StatusReason::ReadOnly);
    return fail(StatusAction::Write, requested, error);
  }
  return replaceFile(requested, path, &target, bytes);
}

}  // namespace

Status readFile(const std::string& path, std::string& bytes, int64_t limit) {
  return guardAllocation("read", path, [&] {
    FileBytes read;
    if (Status status = readRegularFile(path, read, limit); !status.ok()) return status;
    bytes.assign(read.view());
    return Status::Ok();
  });
}

Status readFile(const std::string& path, FileBytes& bytes, int64_t limit) {
  Status status =
      guardAllocation("read", path, [&] { return readRegularFile(path, bytes, limit); });
  if (!status.ok()) FileBytesAccess::setSize(bytes, 0);
  return status;
}

Status writeFileAtomically(const std::string& path, std::string_view bytes, WriteTarget kind) {
  // A file written takes no number among the queued ones, nor a
  // descriptor they would leave it short of.
  closeQueuedFiles();
  return guardAllocation("write", path, [&] { return writeFile(path, bytes, kind); });
}

void removeTemporariesOnInterrupt() {
  for (const int signal : kInterrupts) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction handler {};
    handler.sa_handler = removeTemporariesAndEnd;
    handler.sa_flags = SA_RESETHAND;
    sigemptyset(&handler.sa_mask);
    for (const int other : kInterrupts) sigaddset(&handler.sa_mask, other);
    ::sigaction(signal, &handler, nullptr);
  }
  interruptsHandled.store(true, std::memory_order_relaxed);
}

std::vector<std::string> staleTemporaries(const std::string& folder, int64_t now, int64_t age) {
  std::vector<std::string> stale;
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return stale;
  const std::string_view prefix = kTemporaryPrefix;
  const std::string_view letters = kTemporaryLetters;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix) ||
        name.substr(prefix.size()).find_first_not_of(letters) != std::string_view::npos)
      continue;
    struct stat info {};
    if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || now - static_cast<int64_t>(info.st_mtime) <= age)
      continue;
    stale.push_back((folder == "/" ? std::string("/") : folder + "/") + std::string(name));
  }
  ::closedir(listing);
  std::sort(stale.begin(), stale.end());
  return stale;
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string_view baseName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string folderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace nubara
