#pragma once

#include <QDialog>
#include <QString>

#include "box/box_score.h"
#include "session/game_session.h"

class QComboBox;
class QScrollArea;

namespace nubara {

class BoxTextView;

// The 公式記録 window: the game's official box score as a newspaper prints
// it, in columns of a fixed-width font, with the league whose rules decide
// the holds. Modeless; the main window keeps one and shows the box anew
// after every refresh. It only reads `session`, which must outlive it.
class COfficialBoxDlg : public QDialog {
  Q_OBJECT

 public:
  COfficialBoxDlg(const GameSession& session, QWidget* owner);

  // Shows the box score of the session's game (nothing when it has none),
  // worked out under the chosen rules. The window keeps its place in the text.
  void ShowBox();

  // The text shown, lines ended by LF.
  QString text() const;
  QComboBox* rules() const { return rules_; }
  box::RuleSet ruleSet() const;

 private:
  QComboBox* rules_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  BoxTextView* view_ = nullptr;
  const GameSession& session_;
};

}  // namespace nubara
