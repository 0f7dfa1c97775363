#pragma once

// The program's command line:
//   nubara [FILE...]                          the windows, on FILE when given
//   nubara --pdf OUT.pdf [--landscape] [--box] FILE...
//                                             the score sheet as a PDF file,
//                                             with --box the box score after it
//   nubara --help | --version

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace nubara {

struct CommandLine {
  enum class Mode { Windows, Pdf, Help, Version, UsageError };
  Mode mode = Mode::Windows;
  std::vector<std::string> files;  // game files, as the platform's path bytes
  std::string pdfPath;             // Pdf: the file to write
  bool landscape = false;          // Pdf: landscape instead of portrait
  bool box = false;                // Pdf: the official box score as a second page
  QString error;                   // UsageError: what is wrong
};

// Reads argv[1..argc-1] (argv[0] is the program). Needs no application
// object, so the caller can choose the platform from the mode first. Qt's own
// options are not taken: the program hands Qt only argv[0].
CommandLine parseCommandLine(int argc, const char* const* argv);

// The command line's file names as the bytes given. `decoded` are the
// arguments that the program takes as file names, in the order of argv,
// decoded to text, which loses the bytes that are not valid in the locale's
// encoding (a name in Shift-JIS). Each is matched in order with the entry of
// argv[1..argc-1] that it was decoded from, and that entry's bytes are given.
std::vector<std::string> rawArguments(int argc, const char* const* argv,
                                      const QStringList& decoded);

// The text of --help. Needs the application object (for the program's name).
QString commandLineHelp();

}  // namespace nubara
