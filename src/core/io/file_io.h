#pragma once

// Whole-file reading and safe writing, with errors as values.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace nubara {

// More than any game file holds, a season of joined games included. A file
// above it is refused before it is read.
inline constexpr int64_t kMaxGameFileBytes = int64_t{256} << 20;

// The start of the name of a temporary file of writeFileAtomically(), so a
// leftover of a killed save is recognisable: ".nubara-" and six characters.
inline constexpr char kTemporaryPrefix[] = ".nubara-";

// Reads the whole file at `path` into `bytes` (binary). Only a regular file
// is read: a folder, a FIFO, a device or a socket is refused without being
// opened (one that takes a regular file's place between the look and the
// open is opened without blocking and refused unread), and so is a file of
// more than `limit` bytes (unread). The file is closed before it returns.
// On failure (a failed allocation included) `bytes` is unchanged and the
// message names the file and the reason.
Status readFile(const std::string& path, std::string& bytes, int64_t limit = kMaxGameFileBytes);

// What writeFileAtomically() may write at its path.
enum class WriteTarget {
  Any,         // a file, a link to one, a FIFO or a character device
  JoinedFile,  // only a regular file (or none): GameScore.txt of a join
};

// Writes `bytes` to `path`. A regular file (or a new one) is replaced so that
// the old file stays whole on any failure: the bytes go to a temporary file
// of the program's own (kTemporaryPrefix) in the same folder, which is
// synced and then renamed over the file. A symbolic link to a regular file
// is followed and kept. A FIFO or a character device (a link to one
// included, such as /dev/stdout) is written through directly; a FIFO that
// no program reads is refused rather than waited for. Refused, with the file
// untouched: a read-only file, a link that cannot be resolved (dangling, a
// loop), a folder, a block device, a socket. An existing file keeps its
// mode, and its owner and group where the user may set them; a new file gets
// 0666 less umask.
// The rename makes a new file, so where it would not be the same file for
// everyone afterwards the save is refused, never done half-way: a file of
// several names (hard links, which would keep the old content: HardLinks),
// and, for a user who is not root, a file of another owner (who would lose
// it to the user: OtherOwner, or StickyFolder where the folder's sticky bit
// forbids the rename anyway). The group is kept where the user may set it.
// With JoinedFile only a regular file at `path` itself is replaced: a link
// (never followed), a FIFO, a device or a folder there is refused
// (JoinedFileNotPlain). Every failure names `path` and the reason. The
// files the calling thread's readers queued to close are closed first.
Status writeFileAtomically(const std::string& path, std::string_view bytes,
                           WriteTarget kind = WriteTarget::Any);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file of every save
// in progress (up to 256 at once) before they end the program as they
// would have. A signal the program was started to ignore, or that has a
// handler already, is left as it is. Call once, early in main.
void removeTemporariesOnInterrupt();

// A day: a temporary file unchanged for longer is no save in progress.
inline constexpr int64_t kStaleTemporaryAge = 24 * 60 * 60;

// The temporary files of writeFileAtomically() in `folder` (regular files
// named kTemporaryPrefix and six letters or digits) last changed more than
// `age` seconds before `now` (seconds since 1970): what a save killed
// outright left behind. Sorted paths of `folder` + "/" + name; empty when
// the folder cannot be listed. Nothing is removed.
std::vector<std::string> staleTemporaries(const std::string& folder, int64_t now,
                                          int64_t age = kStaleTemporaryAge);

// Whether `a` and `b` name one file (the same device and inode, links
// followed). False when either cannot be looked up.
bool sameFile(const std::string& a, const std::string& b);

// The text after the last '/' of `path` (the whole path when there is none).
std::string_view baseName(std::string_view path);

// The folder part of `path`: everything before the last '/', or "." when
// there is none; "/" for a file at the root.
std::string folderOf(std::string_view path);

}  // namespace nubara
