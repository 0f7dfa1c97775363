#pragma once

#include <QDialog>

#include "model/game_record.h"

class QListWidget;

namespace nubara {

// A statistics window: one team's batting and pitching tables as lines of a
// list that nothing can select or edit. Modeless; the main window creates a
// new one at every refresh.
class CStatsDlg : public QDialog {
  Q_OBJECT

 public:
  // Placed 150 dialog units below the top-left corner of `owner`'s client
  // area, as a window of its own above its owner.
  explicit CStatsDlg(QWidget* owner);

  // Appends the team's lines to the (empty) list.
  void FillStatistics(const TeamRecord& team);

  QListWidget* list() const { return list_; }

 protected:
  // The list keeps its place and its margins to the window's right and
  // bottom edges, so it follows the window's size.
  void resizeEvent(QResizeEvent* event) override;

 private:
  QListWidget* list_ = nullptr;
  QSize listMargins_;  // the window's size less the list's, as the template gives them
};

}  // namespace nubara
