#include "score_app.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "score_view_dlg.h"
#include "ui_text.h"
#include "user_dialogs.h"

namespace nubara {

std::vector<std::string> rawArguments(int argc, const char* const* argv,
                                      const QStringList& decoded) {
  std::vector<std::string> raw;
  int next = 1;
  for (const QString& argument : decoded) {
    int found = next;
    while (found < argc && QFile::decodeName(argv[found]) != argument) ++found;
    if (found < argc) {
      raw.emplace_back(argv[found]);
      next = found + 1;
    } else {
      raw.push_back(toPath(argument));  // not from argv: its text is all there is
    }
  }
  return raw;
}

int CScoreApp::Run(const std::vector<std::string>& files) {
  QtUserDialogs dialogs;
  CScoreViewDlg window(dialogs);
  // Near the top of the screen, so the statistics windows below it fit.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window.move(screen->availableGeometry().topLeft() + QPoint(20, 20));
  }
  // The files open once the window is up, so the statistics windows are
  // placed against where it really stands.
  QTimer::singleShot(0, &window, [&window, &files] { window.OpenGameFiles(files); });
  window.exec();
  return 0;
}

}  // namespace nubara
