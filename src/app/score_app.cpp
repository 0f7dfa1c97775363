#include "score_app.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "score_view_dlg.h"
#include "user_dialogs.h"

namespace nubara {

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
