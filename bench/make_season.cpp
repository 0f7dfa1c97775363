// make-season DIR [GAMES [FIRST]]: writes GAMES generated nine-inning game
// files (default 2430, a season) into DIR as 0001.txt, 0002.txt, ... for the
// batch benchmarks of nubara-report. Game k is generated from seed
// FIRST + k - 1 (default FIRST 1), so another FIRST gives other games of the
// same kind: the profile of the release build is made from such games, not
// from the season it is measured on.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game_generator.h"
#include "gamefile/game_file_writer.h"

int main(int argc, char** argv) {
  // An option is no folder: `make-season --help` must not fill a folder "--help".
  if (argc < 2 || argc > 4 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: make-season DIR [GAMES [FIRST]]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const long games = argc >= 3 ? std::strtol(argv[2], nullptr, 10) : 2430;
  const long first = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 1;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (long i = 1; i <= games; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/%04ld.txt", i);
    const nubara::Status status = nubara::save(
        nubara::bench::typicalGame(static_cast<uint64_t>(first + i - 1)), folder + name);
    if (!status.ok()) {
      std::fprintf(stderr, "make-season: %s\n", status.message().c_str());
      return 1;
    }
  }
  return 0;
}
