#pragma once

// The program's command line:
//   nubara [FILE...]                          the windows, on FILE when given
//   nubara --pdf OUT.pdf [--landscape] [--force] [--box] FILE...
//                                             the score sheet as a PDF file,
//                                             with --box the box score after it
//   nubara --help | --version

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "common/status.h"

namespace nubara {

struct CommandLine {
  enum class Mode { Windows, Pdf, Help, Version, UsageError };
  Mode mode = Mode::Windows;
  std::vector<std::string> files;  // game files, as the platform's path bytes
  std::string pdfPath;             // Pdf: the file to write
  bool landscape = false;          // Pdf: landscape instead of portrait
  bool force = false;              // Pdf: pdfPath may be one of the game files read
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

// Whether the PDF of `command` may be written where it names: always with
// --force; otherwise the target must be none of the game files the load
// reads, neither one given (by device and inode) nor the GameScore.txt that
// several of them are joined into (by its path, as it may not exist yet).
// The failure names the PDF file and the input it is (OutputIsInput).
Status checkPdfTarget(const CommandLine& command);

// The text of --help. Needs the application object (for the program's name).
QString commandLineHelp();

}  // namespace nubara
