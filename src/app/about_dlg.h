#pragma once

#include <QDialog>

namespace nubara {

// The version box: the icon, the program's name and version, and OK.
class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* owner);
};

}  // namespace nubara
