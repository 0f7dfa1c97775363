#pragma once

#include <QDialog>

#include "lineup/player_texts.h"

class QLineEdit;

namespace nubara {

class UserDialogs;

// The player settings dialog (選手設定): one row of the lineup dialog as four
// texts. The digit fields take digits only, up to their limits, as typed;
// a longer text can only come in filled. OK is refused with a message while
// refusePlayerTexts finds a fault, and the dialog stays open.
class CPlayerDlg : public QDialog {
  Q_OBJECT

 public:
  // `dialogs` shows the refusals and must outlive the dialog.
  CPlayerDlg(UserDialogs& dialogs, QWidget* owner);

  // Puts the texts into the fields (nothing carries over from an earlier edit).
  void setTexts(const PlayerTexts& texts);
  // The fields' texts as they stand.
  PlayerTexts texts() const;

  // OK (button 1, or Enter): closes with Accepted unless the texts are refused.
  void accept() override;

 private:
  QLineEdit* field(PlayerTextField which) const;

  UserDialogs& dialogs_;
  PlayerTexts filled_;
};

}  // namespace nubara
