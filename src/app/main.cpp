// nubara [FILE...]: the score keeper's program. Files given on the command
// line are opened as LOAD GAME opens them; `nubara --pdf OUT.pdf FILE...`
// writes the printed score sheet instead (see command_line.h).

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

#include "command_line.h"
#include "dialog_units.h"
#include "io/file_io.h"
#include "pictures.h"
#include "qt_japanese.h"
#include "score_app.h"

namespace {

using nubara::CommandLine;

// --help, --version and usage errors: no window, no platform, no fonts.
int answer(const CommandLine& command, char** argv) {
  int qtArgc = 1;
  QCoreApplication application(qtArgc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("nubara"));
  switch (command.mode) {
    case CommandLine::Mode::Help:
      std::fputs(nubara::commandLineHelp().toLocal8Bit().constData(), stdout);
      return 0;
    case CommandLine::Mode::Version:
      std::printf("nubara %s\n", NUBARA_VERSION);
      return 0;
    default:
      std::fprintf(stderr, "nubara: %s\nTry 'nubara --help' for more information.\n",
                   command.error.toLocal8Bit().constData());
      return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  nubara::removeTemporariesOnInterrupt();  // an interrupted save leaves no temporary file
  const CommandLine command = nubara::parseCommandLine(argc, argv);
  if (command.mode != CommandLine::Mode::Windows && command.mode != CommandLine::Mode::Pdf) {
    return answer(command, argv);
  }
  if (command.mode == CommandLine::Mode::Pdf) {
    if (const nubara::Status status = nubara::checkPdfTarget(command); !status.ok()) {
      std::fprintf(stderr, "nubara: %s\n", status.message().c_str());
      return 1;
    }
  }
  // The PDF is drawn from the windows as they are laid out, which needs no
  // display: the offscreen platform serves unless the user chose another.
  if (command.mode == CommandLine::Mode::Pdf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  int qtArgc = 1;  // the arguments are the program's own, not Qt's
  QApplication application(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("nubara"));
  QApplication::setApplicationVersion(QStringLiteral(NUBARA_VERSION));
  application.setFont(nubara::uiFont());
  nubara::useJapaneseForQt(application);
  application.setWindowIcon(nubara::applicationIcon());
  if (command.mode == CommandLine::Mode::Pdf) {
    return nubara::CScoreApp().WriteScoreSheet(
        command.files, command.pdfPath,
        command.landscape ? nubara::PageOrientation::Landscape : nubara::PageOrientation::Portrait,
        command.box);
  }
  return nubara::CScoreApp().Run(command.files);
}
