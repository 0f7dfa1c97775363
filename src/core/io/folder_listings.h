#pragma once

// The regular files of the folders a batch reads many files from, listed
// once, so that each of those files is opened without first being looked
// up by name.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace nubara {

// While one lives, a folder that `paths` (the files of a batch) take many
// files from is listed once: by the first of the batch's threads to read a
// file of it from the folder held open, while the others read on as
// before. A file the listing shows as a regular file is then opened at once
// (not following a link, without blocking, and looked at once open, as
// every file is) instead of being looked at by name first: what the listing
// says of the folder's entries stands in for that look, so a FIFO or a
// device found there is still never opened. Every other file (not in the
// listing, not a regular file there, one the open refuses, any file of a
// folder not listed) is looked at before it is opened, as always, which
// gives its message. A folder is listed only when the batch reads at least
// a quarter as many files as the folder's size suggests it holds: listing
// costs about a sixth of what it saves per file. One lives at a time (a
// second one made meanwhile lists nothing); it is made by the thread that
// runs the batch, which its other threads do not outlive.
class FolderListings {
 public:
  explicit FolderListings(const std::vector<std::string>& paths);
  ~FolderListings();
  FolderListings(const FolderListings&) = delete;
  FolderListings& operator=(const FolderListings&) = delete;

 private:
  bool installed_ = false;
};

// `path` up to and with its last '/': the folder by which the reading holds
// a folder open and a batch's listing knows it (folderOf() is the same
// folder as messages name it). Empty for a name alone (looked up from the
// working folder) and for a path that ends in '/'.
std::string_view folderPrefix(std::string_view path);

// Whether `name` is a regular file in the listing of `folder` (a path up to
// and with its last '/', as the batch names it), for the folder held open
// as `folderFd` whose device and inode are `device` and `inode`. Lists the
// folder when it is to be listed and no thread has begun to; false while
// another thread lists it, and whenever no FolderListings lives.
bool listedAsRegularFile(std::string_view folder, int folderFd, dev_t device, ino_t inode,
                         std::string_view name);

// Whether a FolderListings lives that lists `folder`: only then is it worth
// finding out which folder `folderFd` is.
bool folderMayBeListed(std::string_view folder);

}  // namespace nubara
