/*
 * Turns the program's arguments into a CommandLine and decides whether a PDF may be written to its
 * target. Qt's parser works on decoded text, so parseCommandLine() decodes argv for it and then
 * has rawArguments() fetch the original bytes of the file names. Parsing reads no game file and
 * prints nothing: errors, help and version come back as a mode. checkPdfTarget() is a separate
 * step on the finished result, and the only one here that compares paths on disk.
 */
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QStringList>
#include <filesystem>
#include <system_error>

#include "io/file_io.h"
#include "session/load_selection.h"
#include "ui_text.h"

namespace nubara {
namespace {

// Built on the first call and then shared, so the definition and the later look-ups use the same
// names. The value name given last is what makes this option take a value; the other options have
// none and are plain flags.
const QCommandLineOption& pdfOption() {
  static const QCommandLineOption option(
      QStringLiteral("pdf"),
      QStringLiteral("Write the score sheet of the game in FILE to OUT.pdf (A4) and exit, "
                     "without showing a window or needing a display."),
      QStringLiteral("OUT.pdf"));
  return option;
}

const QCommandLineOption& landscapeOption() {
  static const QCommandLineOption option(QStringLiteral("landscape"),
                                         QStringLiteral("With --pdf: landscape paper."));
  return option;
}

const QCommandLineOption& forceOption() {
  static const QCommandLineOption option(
      QStringLiteral("force"),
      QStringLiteral("With --pdf: write OUT.pdf even when it is one of the game files read."));
  return option;
}

const QCommandLineOption& boxOption() {
  static const QCommandLineOption option(
      QStringLiteral("box"),
      QStringLiteral("With --pdf: the official box score as a second page."));
  return option;
}

// Written out rather than Qt's own, whose help would also offer Qt's options.
const QCommandLineOption& helpOption() {
  static const QCommandLineOption option({QStringLiteral("h"), QStringLiteral("help")},
                                         QStringLiteral("Show this help and exit."));
  return option;
}

const QCommandLineOption& versionOption() {
  static const QCommandLineOption option({QStringLiteral("v"), QStringLiteral("version")},
                                         QStringLiteral("Show the version and exit."));
  return option;
}

// Help and version are added as ordinary options, so the parser does not act on them;
// parseCommandLine() does.
void defineOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral(
      "Nubara: the score of a baseball game, play by play.\n"
      "Opens the game file FILE (several partial files are joined into GameScore.txt in\n"
      "their folder), or writes its printed score sheet as a PDF file.\n"
      "Exit status: 0 done, 1 a file could not be read or written (or OUT.pdf is one of\n"
      "the game files read, which only --force writes over), 2 usage error."));
  parser.addOption(pdfOption());
  parser.addOption(landscapeOption());
  parser.addOption(forceOption());
  parser.addOption(boxOption());
  parser.addOption(helpOption());
  parser.addOption(versionOption());
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A game file."),
                               QStringLiteral("[FILE...]"));
}

// Starts from a fresh CommandLine, so files and flags gathered before the error are not passed on.
CommandLine usageError(const QString& error) {
  CommandLine command;
  command.mode = CommandLine::Mode::UsageError;
  command.error = error;
  return command;
}

}  // namespace

// Finds the argv entry behind each decoded text by decoding argv again, as bytes that do not
// decode cleanly could not be regained from the text. `decoded` must be in argv's order. For
// `nubara a.txt --landscape b.txt` and the texts a.txt, b.txt, the search stops at 1, goes on from
// 2 and stops at 3.
std::vector<std::string> rawArguments(int argc, const char* const* argv,
                                      const QStringList& decoded) {
  std::vector<std::string> raw;
  int next = 1;
  for (const QString& argument : decoded) {
    int found = next;
    while (found < argc && QFile::decodeName(argv[found]) != argument) ++found;
    // A value written as --pdf=out.pdf matches no whole argument and takes the other branch.
    // `next` then stays put, so the texts that follow can still be found.
    if (found < argc) {
      raw.emplace_back(argv[found]);
      // Moving past the match lets a file named twice pair with its two entries in turn.
      next = found + 1;
    } else {
      raw.push_back(toPath(argument));  // not from argv: its text is all there is
    }
  }
  return raw;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
  // The parser takes the first entry for the program's name and expects it even when argc is 0.
  if (arguments.isEmpty()) arguments << QStringLiteral("nubara");

  QCommandLineParser parser;
  defineOptions(parser);
  // parse() reports an error by its result, where process() would print it and end the program.
  if (!parser.parse(arguments)) return usageError(parser.errorText());

  CommandLine command;
  // Looked at before the rules on combining options: `--help --box` shows the help, though --box
  // alone is an error. Help also wins over version.
  if (parser.isSet(helpOption())) {
    command.mode = CommandLine::Mode::Help;
    return command;
  }
  if (parser.isSet(versionOption())) {
    command.mode = CommandLine::Mode::Version;
    return command;
  }
  command.files = rawArguments(argc, argv, parser.positionalArguments());
  command.landscape = parser.isSet(landscapeOption());
  command.force = parser.isSet(forceOption());
  command.box = parser.isSet(boxOption());
  // Without --pdf the flags that only affect the PDF are refused rather than ignored, and the mode
  // keeps its default.
  if (!parser.isSet(pdfOption())) {
    if (command.landscape) return usageError(QStringLiteral("--landscape needs --pdf OUT.pdf."));
    if (command.force) return usageError(QStringLiteral("--force needs --pdf OUT.pdf."));
    if (command.box) return usageError(QStringLiteral("--box needs --pdf OUT.pdf."));
    return command;
  }
  // One value for each time the option is given, so `--pdf a.pdf --pdf b.pdf` yields two and is
  // refused.
  const QStringList outputs = parser.values(pdfOption());
  if (outputs.size() != 1) return usageError(QStringLiteral("--pdf may be given once."));
  // Reached by `--pdf=` or an empty argument, which the parser accepts as a value.
  if (outputs.front().isEmpty()) return usageError(QStringLiteral("--pdf needs a file name."));
  if (command.files.empty()) return usageError(QStringLiteral("--pdf needs a game file."));
  command.mode = CommandLine::Mode::Pdf;
  // rawArguments() returns one entry per text, so front() exists.
  command.pdfPath = rawArguments(argc, argv, outputs).front();
  return command;
}

Status checkPdfTarget(const CommandLine& command) {
  const std::string& target = command.pdfPath;
  auto refuse = [&](const std::string& input) {
    return Status::Failure(StatusAction::Write, target, StatusReason::OutputIsInput, 0, input);
  };
  if (command.force) return Status::Ok();
  for (const std::string& file : command.files) {
    if (sameFile(target, file)) return refuse(file);
  }
  // Several partial files are joined into a file of their own, which the PDF must not replace
  // either, although it is not among command.files.
  if (filesToJoin(command.files).size() > 1) {
    const std::string joined = joinedFilePath(command.files);
    std::error_code error;
    const auto canonical = [&](const std::string& path) {
      // Unlike canonical(), this also resolves a path whose last parts do not exist yet, so
      // `x/../GameScore.txt` is recognized before the joined file is there. On an error it returns
      // an empty path; if both calls fail, the two compare equal and the target is refused.
      return std::filesystem::weakly_canonical(path, error);
    };
    if (sameFile(target, joined) || canonical(target) == canonical(joined)) return refuse(joined);
  }
  return Status::Ok();
}

// Needs no parsed arguments: the shared definitions alone give the text.
QString commandLineHelp() {
  QCommandLineParser parser;
  defineOptions(parser);
  return parser.helpText();
}

}  // namespace nubara
