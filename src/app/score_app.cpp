#include "score_app.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "score_sheet.h"
#include "score_view_dlg.h"
#include "ui_text.h"
#include "user_dialogs.h"

namespace nubara {
namespace {

// Near the top of the screen, so the statistics windows below it fit.
void placeMainWindow(CScoreViewDlg& window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window.move(screen->availableGeometry().topLeft() + QPoint(20, 20));
  }
}

// The dialogs of a run without a user, whose failures go to standard error.
class ConsoleDialogs : public NoUserDialogs {
 public:
  void showFailure(QWidget*, const QString& what, const QString& detail) override {
    failed_ = true;
    std::fprintf(stderr, "nubara: %s\n",
                 (detail.isEmpty() ? what : detail).toLocal8Bit().constData());
  }
};

}  // namespace

int CScoreApp::Run(const std::vector<std::string>& files) {
  QtUserDialogs dialogs;
  CScoreViewDlg window(dialogs);
  placeMainWindow(window);
  // The files open once the window is up, so the statistics windows are
  // placed against where it really stands.
  QTimer::singleShot(0, &window, [&window, &files] { window.OpenGameFiles(files); });
  window.exec();
  return 0;
}

int CScoreApp::WriteScoreSheet(const std::vector<std::string>& files, const std::string& pdfPath,
                               PageOrientation orientation, bool withBox) {
  ConsoleDialogs dialogs;
  CScoreViewDlg window(dialogs);
  placeMainWindow(window);
  window.show();
  window.OpenGameFiles(files);
  if (dialogs.failed() || window.game() == nullptr) return 1;
  QCoreApplication::processEvents();  // the windows laid out and shown
  const Status status = writeScoreSheetPdf(window, pdfPath, orientation, withBox);
  if (!status.ok()) {
    std::fprintf(stderr, "nubara: %s\n", status.message().c_str());
    return 1;
  }
  return 0;
}

}  // namespace nubara
