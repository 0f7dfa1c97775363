#include "io/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace nubara {
namespace {

std::string reason(int error) { return std::strerror(error); }

Status fail(const char* what, const std::string& path, int error) {
  return Status::Error(std::string("cannot ") + what + " " + path + ": " + reason(error));
}

}  // namespace

Status readFile(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("open", path, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return fail("read", path, error);
  }
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    return fail("read", path, EISDIR);
  }
  std::string data;
  if (info.st_size > 0) data.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return fail("read", path, error);
    }
    data.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  bytes = std::move(data);
  return Status::Ok();
}

Status writeFileAtomically(const std::string& requested, std::string_view bytes) {
  // Saving through a symbolic link updates the file it points to and keeps the link.
  std::string path = requested;
  if (char* resolved = ::realpath(requested.c_str(), nullptr)) {
    path = resolved;
    std::free(resolved);
  }
  const std::string folder = folderOf(path);
  std::string temp;
  int fd = -1;
  std::random_device seed;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(seed()));
    temp = (folder == "/" ? std::string("/") : folder + "/") + "." + std::string(baseName(path)) +
           suffix;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail("write", requested, errno);
  }
  if (fd < 0) return fail("write", requested, EEXIST);

  auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    return fail("write", requested, error);
  };

  // An existing file keeps its permissions; a new one gets 0666 less umask,
  // which open() above already applied.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return abandon(EISDIR);
    ::fchmod(fd, old.st_mode & 07777);
  }

  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t put = ::write(fd, data, left);
    if (put < 0) {
      if (errno == EINTR) continue;
      return abandon(errno);
    }
    data += put;
    left -= static_cast<size_t>(put);
  }
  if (::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return fail("write", requested, error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return fail("write", requested, error);
  }
  return Status::Ok();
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
