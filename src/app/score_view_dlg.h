#pragma once

#include <QDialog>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/status.h"
#include "history_actions.h"
#include "lineup/apply_lineup.h"
#include "model/game_record.h"
#include "session/game_session.h"
#include "view/count_display.h"
#include "view/line_score.h"

class QKeyEvent;
class QLabel;
class QPushButton;

namespace nubara {

class COfficialBoxDlg;
class CStatsDlg;
struct SheetWindows;
class TimePicker;
class UserDialogs;

// The main window: the line score, the game time, the play viewer and the
// command buttons. Owns the game session (the loaded game, the current play
// and the undo history), both statistics windows and the game time pickers
// while they exist. Every control carries its id as its object name.
class CScoreViewDlg : public QDialog {
  Q_OBJECT

 public:
  // `dialogs` answers the file and message dialogs and must outlive the window.
  explicit CScoreViewDlg(UserDialogs& dialogs, QWidget* parent = nullptr);
  ~CScoreViewDlg() override;

  // Loads the selected files on the road of LOAD GAME: one file is read, several
  // are joined first. A failure keeps the game on screen and tells the user.
  void OpenGameFiles(const std::vector<std::string>& paths);

  // Command handlers, bound to their buttons.
  void OnLoadGame();
  void OnSaveCorrections();
  void OnExport();
  void OnPrint();
  void OnNextPlay();
  void OnPrevPlay();
  void JumpToHalfInning(int32_t halfInning);
  void OnGameTimeButton();
  void OnCurrentPlay();
  void OnSetGameTime();
  // 先攻 (1067) and 後攻 (1068): the lineup dialog of that team.
  void OnLineup(TeamSide side);
  void OnAbout();
  // 公式記録 (context menu): the official box score in a window of its own,
  // shown anew after every refresh from then on.
  void OnOfficialBox();
  // Undo and Redo (their actions, keys and context menu entries): the game
  // as it was before the last step or after the step undone last, shown anew.
  void OnUndo();
  void OnRedo();

  // Shows the session's game after a load or a change, whose refresh the
  // session has run: the line score, both statistics windows built anew,
  // then the current play.
  void RefreshView();
  void ShowLineScore();
  void ShowCurrentPlay();
  void ResetCountDisplay();
  void ShowCountDisplay();

  const GameSession& session() const { return session_; }
  const GameRecord* game() const { return session_.gameOrNull(); }
  int32_t curPlay() const { return session_.curPlay(); }
  CStatsDlg* statsBef() const { return statsBef_.get(); }
  CStatsDlg* statsAft() const { return statsAft_.get(); }
  // What the printed sheet shows: this window and both statistics windows,
  // without them before a game is loaded.
  SheetWindows sheetWindows();
  COfficialBoxDlg* officialBox() const { return officialBox_.get(); }

  // 終了, Escape and the close box: a modified game is first saved or
  // discarded as the user says, or the window stays open.
  void reject() override;

 protected:
  // Escape while the date and time pickers are shown cancels the picking.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateControls();
  // Widens the game time button to its fixed-length text in this font and
  // gives the play line the room to the window's right edge.
  void FitTextButtons();
  // Puts a new statistics window where its template asks (`templatePlace`,
  // its frame's top-left corner) when it fits the screen; otherwise moves
  // and shortens it to stay on the screen off the command buttons.
  void PlaceStatisticsWindow(CStatsDlg& stats, const QPoint& templatePlace);
  // Shows, in one place the user can open, what the load skipped or clipped.
  void ShowLoadNotes();
  void CreateTimePickers();
  void RemoveTimePickers();
  // Asks whether to save a modified game before it is closed or replaced;
  // true when it may go (saved, discarded or unmodified).
  bool MaySetGameAside();
  // 修正保存's road: its file dialog, then the write. True when it wrote.
  bool SaveGame();
  // The title and the Undo and Redo actions, after anything that changes them.
  void ShowHistoryState();
  void ShowPictures(const CountPictures& pictures);
  void SetPicture(QLabel* label, int32_t bitmapId);
  QPushButton* Button(int id) const;
  QLabel* Label(int id) const;
  // Writes the game to `path` with `write` under the wait cursor and tells
  // the user `failure` with the reason when it fails. Gives whether it wrote.
  bool WriteGameTo(const std::string& path,
                   Status (*write)(const GameRecord& game, const std::string& path),
                   const QString& failure);

  UserDialogs& dialogs_;
  GameSession session_;
  std::unique_ptr<CStatsDlg> statsBef_;
  std::unique_ptr<CStatsDlg> statsAft_;
  std::unique_ptr<COfficialBoxDlg> officialBox_;
  std::unique_ptr<TimePicker> datePicker_;
  std::unique_ptr<TimePicker> timePicker_;
  HistoryActions history_;
  std::array<QPushButton*, kLineScoreCells> halfInningButtons_{};
  std::array<QLabel*, 9> lamps_{};
  QLabel* diamond_ = nullptr;
  std::map<int32_t, QPixmap> bitmaps_;
};

}  // namespace nubara
