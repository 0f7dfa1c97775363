#pragma once

#include <string>
#include <vector>

#include "print/page_geometry.h"

namespace nubara {

// The application: runs the main window modally from start to end; the
// program ends when it closes. Nothing is kept between runs.
class CScoreApp {
 public:
  // Shows the main window, opens `files` on the road of LOAD GAME when there
  // are any (otherwise it starts empty), and returns when the window closes.
  int Run(const std::vector<std::string>& files);

  // Opens `files` on the road of LOAD GAME with the windows laid out as Run
  // shows them, writes their score sheet to the PDF file `pdfPath` on A4 as
  // 印刷 prints it, and returns 0. A file that cannot be read or written is
  // reported on standard error with its name and the reason, and gives 1;
  // `pdfPath` is then left as it was. `withBox` adds the official box score
  // as a second page.
  int WriteScoreSheet(const std::vector<std::string>& files, const std::string& pdfPath,
                      PageOrientation orientation, bool withBox = false);
};

}  // namespace nubara
