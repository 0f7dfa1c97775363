#include "score_app.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <utility>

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

// Runs `action` once, right after `window` is first shown on the screen: by
// then the window manager has put its frame around it, so the window stands
// where it will stay. A window that is not shown within a second (started
// minimised, say) gets the action all the same.
class AfterFirstExpose : public QObject {
 public:
  AfterFirstExpose(QWindow& window, std::function<void()> action)
      : QObject(&window), action_(std::move(action)) {
    window.installEventFilter(this);
    QTimer::singleShot(1000, this, &AfterFirstExpose::Run);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      QTimer::singleShot(0, this, &AfterFirstExpose::Run);
    }
    return false;
  }

 private:
  void Run() {
    if (done_) return;
    done_ = true;
    parent()->removeEventFilter(this);
    action_();
  }

  std::function<void()> action_;
  bool done_ = false;
};

// The dialogs of a run without a user, whose failures go to standard error.
class ConsoleDialogs : public NoUserDialogs {
 public:
  void showFailure(QWidget*, const QString& what, const QString& detail) override {
    failed_ = true;
    std::fprintf(stderr, "nubara: %s\n",
                 (detail.isEmpty() ? what : detail).toLocal8Bit().constData());
  }
  // A command line's messages are English, as nubara-report's.
  void showStatus(QWidget*, const QString&, const Status& status) override {
    failed_ = true;
    std::fprintf(stderr, "nubara: %s\n", status.message().c_str());
  }
};

}  // namespace

int CScoreApp::Run(const std::vector<std::string>& files) {
  QtUserDialogs dialogs;
  CScoreViewDlg window(dialogs);
  placeMainWindow(window);
  // The files open once the window is up, so the statistics windows are
  // placed against where it really stands, as at every later refresh.
  window.winId();  // makes its platform window
  new AfterFirstExpose(*window.windowHandle(), [&window, &files] { window.OpenGameFiles(files); });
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
  const Status status = writeScoreSheetPdf(window.sheetWindows(), pdfPath, orientation, withBox);
  if (!status.ok()) {
    std::fprintf(stderr, "nubara: %s\n", status.message().c_str());
    return 1;
  }
  return 0;
}

}  // namespace nubara
