#pragma once

#include <QStringList>
#include <string>
#include <vector>

namespace nubara {

// The command line's file names as the bytes given. `decoded` are the
// arguments that the program takes as file names, in the order of argv,
// decoded to text, which loses the bytes that are not valid in the locale's
// encoding (a name in Shift-JIS). Each is matched in order with the entry of
// argv[1..argc-1] that it was decoded from, and that entry's bytes are given.
std::vector<std::string> rawArguments(int argc, const char* const* argv,
                                      const QStringList& decoded);

// The application: runs the main window modally from start to end; the
// program ends when it closes. Nothing is kept between runs.
class CScoreApp {
 public:
  // Shows the main window, opens `files` on the road of LOAD GAME when there
  // are any (otherwise it starts empty), and returns when the window closes.
  int Run(const std::vector<std::string>& files);
};

}  // namespace nubara
