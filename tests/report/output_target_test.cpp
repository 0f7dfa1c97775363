// Where a batch's outputs may go: its targets against the files it reads.

#include "output_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace nubara::report {
namespace {

// A batch whose targets hold one of its inputs must run in order, also when
// that input is only written by an earlier game of the batch.
TEST(Batch, ATargetAmongTheInputsIsFoundByFileOrByPath) {
  const test::TempFolder temp;
  const std::string game = temp.write("a.txt", "game");
  std::filesystem::create_directory(temp.path("out"));
  std::filesystem::create_symlink(game, temp.path("link.txt"));
  const std::string later = temp.path("out/a.txt");  // not there until the batch writes it
  struct Case {
    std::vector<std::string> inputs;
    std::vector<std::string> targets;
    int found;  // the index of the target found, or -1
  };
  const Case cases[] = {
      {{game}, {temp.path("out/a.txt")}, -1},
      {{game}, {temp.path("out/b.txt"), temp.path("link.txt")}, 1},
      {{game, later}, {temp.path("out/a.txt")}, 0},
      {{game, temp.path("out/../out/./a.txt")}, {temp.path("out/b.txt"), later}, 1},
      {{game, temp.path("out/c.txt")}, {later}, -1},
  };
  for (const Case& c : cases) {
    const std::string* found = targetAmongInputs(c.inputs, c.targets);
    const std::string what = ::testing::PrintToString(c.inputs);
    if (c.found < 0)
      EXPECT_EQ(found, nullptr) << what;
    else
      EXPECT_EQ(found, &c.targets[static_cast<size_t>(c.found)]) << what;
  }
}

}  // namespace
}  // namespace nubara::report
