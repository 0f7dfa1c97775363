#pragma once

#include <string>
#include <vector>

namespace nubara {

// The application: runs the main window modally from start to end; the
// program ends when it closes. Nothing is kept between runs.
class CScoreApp {
 public:
  // Shows the main window, opens `files` on the road of LOAD GAME when there
  // are any (otherwise it starts empty), and returns when the window closes.
  int Run(const std::vector<std::string>& files);
};

}  // namespace nubara
