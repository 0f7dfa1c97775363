#pragma once

// A scratch folder for tests that read and write files.

#include <string>

namespace nubara::test {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& folder() const { return folder_; }
  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  // Writes `bytes` to `name` in the folder and gives its path.
  std::string write(const std::string& name, const std::string& bytes) const;
  // The bytes of `name` in the folder (empty, and a test failure, when unreadable).
  std::string read(const std::string& name) const;

 private:
  std::string folder_;
};

}  // namespace nubara::test
