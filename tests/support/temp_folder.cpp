/*
 * Backs a test's scratch files with a real folder, turning setup, write and read errors into test
 * failures rather than exceptions.
 */
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "io/file_io.h"

namespace nubara::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "nubara-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern must be writable and holds the real name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch folder";
  folder_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error_code, remove_all doesn't throw filesystem errors, which would terminate the
  // program from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
  const Status status = writeFileAtomically(path(name), bytes);
  // EXPECT doesn't stop the test, so the path is returned even after a failed write.
  EXPECT_TRUE(status.ok()) << status.message();
  return path(name);
}

std::string TempFolder::read(const std::string& name) const {
  std::string bytes;
  const Status status = readFile(path(name), bytes);
  EXPECT_TRUE(status.ok()) << status.message();
  return bytes;
}

}  // namespace nubara::test
