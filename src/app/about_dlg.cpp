/*
 * Builds a fixed-size version box with an icon, a line of text and an OK button, placed by hand
 * without a layout.
 */
#include "about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "dialog_units.h"
#include "pictures.h"
#include "ui_text.h"

namespace nubara {

CAboutDlg::CAboutDlg(QWidget* owner) : QDialog(owner) {
  setFont(uiFont());
  // Takes the dialog's font, so setFont() has to run first.
  const DialogUnits units(font());
  setWindowTitle(QStringLiteral("Nubaraのﾊﾞｰｼﾞｮﾝ情報"));
  setWindowIcon(applicationIcon());
  setFixedSize(units.size(235, 55));

  auto* icon = new QLabel(this);
  icon->setObjectName(controlName(-1));
  icon->setPixmap(applicationIcon().pixmap(32, 32));
  // Only the position is in dialog units; the size stays 32 by 32 to match the requested pixmap.
  icon->setGeometry(QRect(QPoint(units.x(11), units.y(17)), QSize(32, 32)));

  auto* version = new QLabel(QStringLiteral("Nubara Version 0.995"), this);
  version->setObjectName(controlName(-1));
  version->setGeometry(units.rect(40, 10, 119, 8));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(controlName(1));
  ok->setGeometry(units.rect(178, 7, 50, 14));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace nubara
