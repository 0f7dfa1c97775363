/*
 * Builds the main window and connects its buttons to a game session, which holds the game, the
 * current play and the undo history. Handlers ask the session to act and redraw only what a
 * success changed: the play lines after a move, or the whole view through RefreshView after a
 * load, an undo or a correction. RefreshView also rebuilds both statistics windows, which printing
 * later captures. Whatever would drop unsaved changes, by loading or closing, first passes
 * MaySetGameAside. While the time pickers exist they replace the game time button, so handlers
 * remove them before refreshing.
 */
#include "score_view_dlg.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "about_dlg.h"
#include "box_page.h"
#include "dialog_units.h"
#include "io/file_io.h"
#include "left_aligned_button.h"
#include "lineup_dlg.h"
#include "load_notes_button.h"
#include "official_box_dlg.h"
#include "pictures.h"
#include "play_edit_dlg.h"
#include "score_sheet.h"
#include "session/game_time.h"
#include "stats/csv_export.h"
#include "stats_dlg.h"
#include "time_picker.h"
#include "ui_text.h"
#include "user_dialogs.h"
#include "view/play_text.h"
#include "view/window_placement.h"

namespace nubara {
namespace {

// NameButton and LeftButton differ from Button in how they place and cut long captions; BoxedText
// is a framed, centred label.
enum class Kind { DefaultButton, Button, LeftButton, NameButton, Text, BoxedText };

struct ControlLayout {
  // Becomes the control's object name, by which Button() and Label() find it. An entry with -1 is
  // a fixed text that no code looks up.
  int id;
  Kind kind;
  const char* caption;  // nullptr: the play viewer's initial text, set later
  int x, y, width, height;
};

// The main window's controls in dialog units (x, y, width, height).
constexpr ControlLayout kControls[] = {
    {1, Kind::DefaultButton, "LOAD GAME", 7, 108, 50, 14},
    {1074, Kind::Button, "修正保存", 86, 108, 50, 14},
    {1002, Kind::Button, "Export", 165, 108, 50, 14},
    {1103, Kind::Button, "印刷", 244, 108, 50, 14},
    {2, Kind::Button, "終了", 323, 108, 50, 14},
    {-1, Kind::Text, "試合日時", 7, 9, 31, 9},
    {1105, Kind::LeftButton, "", 42, 7, 100, 14},
    {1107, Kind::Button, "日時セット", 151, 7, 37, 14},
    {1018, Kind::Text, "合計", 218, 23, 15, 8},
    {1067, Kind::NameButton, "先攻", 7, 35, 58, 16},
    {1068, Kind::NameButton, "後攻", 7, 55, 58, 16},
    {1020, Kind::BoxedText, "0", 214, 35, 22, 15},
    {1038, Kind::BoxedText, "0", 214, 55, 22, 15},
    {1052, Kind::Button, "Next Play", 257, 6, 39, 17},
    {1055, Kind::Button, "Prev Play", 257, 28, 39, 17},
    {1100, Kind::Text, nullptr, 295, 47, 67, 8},
    {1039, Kind::Text, nullptr, 252, 59, 136, 11},
    {1066, Kind::LeftButton, nullptr, 250, 73, 102, 14},
    {1041, Kind::Text, nullptr, 252, 93, 123, 11},
};

// These three tables are indexed by inning minus one, so the buttons of inning 3 are
// kTopHalfButtons[2] and kBottomHalfButtons[2].
constexpr int kInningLabels[9] = {1006, 1007, 1009, 1010, 1011, 1012, 1014, 1015, 1016};
constexpr int kTopHalfButtons[9] = {1019, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028};
constexpr int kBottomHalfButtons[9] = {1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037};
constexpr int kDiamondId = 1054;
constexpr int kAboutCommand = 16;
constexpr int kCommandButtons[] = {1, 1074, 1002, 1103, 2};  // LOAD GAME to 終了
// CreateControls gives the window the same 422 as a literal, so the two have to change together.
constexpr int kWindowWidth = 422;                            // dialog units
constexpr int kMargin = 7;                                   // from the window's edge to LOAD GAME

// The widest game time text in `metrics`: the text has a fixed length, and
// only its digits and its weekday change from game to game.
QString widestGameTimeText(const QFontMetrics& metrics) {
  // In a proportional font the digits may differ in width, so the widest one stands in for each
  // digit of the text.
  QChar widestDigit = QLatin1Char('0');
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
      widestDigit = QLatin1Char(digit);
  }
  QString widest;
  // Seven noons one day apart, from 43200 to 561600 seconds, bring up each weekday once.
  for (int32_t day = 0; day < 7; ++day) {
    QString text = fromCp932(gameTimeText(day * 86400 + 43200));
    for (QChar& c : text) {
      if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) c = widestDigit;
    }
    // The first text wins against the empty string, whose width is 0; later ones replace it only
    // when wider.
    if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest)) widest = text;
  }
  return widest;
}

// Shows the wait cursor for as long as it lives.
class WaitCursor {
 public:
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
  // gives it on every way out of the scope, and copying is deleted because a copy would restore
  // twice.
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

WindowRect windowRect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The frame around `window`'s client area, as the window manager draws it.
QMargins frameOf(const QWidget& window) {
  // The two rectangles differ only once the window manager has framed the window; before that the
  // margins come out as 0. With the frame's left edge at 100 and the client's at 104, the left
  // margin is 4.
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

}  // namespace

// The order of the steps matters: the font comes first because the layout is measured in it, and
// the bitmaps come before CreateControls, whose row labels would otherwise stay without pictures.
// The count display is reset last, as it needs the lamps and the diamond.
CScoreViewDlg::CScoreViewDlg(UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setFont(uiFont());
  setWindowTitle(QStringLiteral("Nubara"));
  setWindowIcon(applicationIcon());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  for (int32_t id :
       {Bitmap::LabelS, Bitmap::LabelB, Bitmap::LabelO, Bitmap::StrikeOn, Bitmap::OutOn,
        Bitmap::BallOn, Bitmap::LampOff, Bitmap::DiamondEmpty, Bitmap::DiamondFirst,
        Bitmap::DiamondSecond, Bitmap::DiamondThird, Bitmap::DiamondFirstSecond,
        Bitmap::DiamondFirstThird, Bitmap::DiamondSecondThird, Bitmap::DiamondLoaded}) {
    bitmaps_[id] = drawBitmap(id, devicePixelRatioF());
  }
  CreateControls();

  history_ = makeHistoryActions(this);
  connect(history_.undo, &QAction::triggered, this, &CScoreViewDlg::OnUndo);
  connect(history_.redo, &QAction::triggered, this, &CScoreViewDlg::OnRedo);
  // Actions added to the window serve twice: their shortcuts work in it, and the context menu
  // policy set below lists them in the order they were added.
  addActions({history_.undo, history_.redo});

  // Linux has no menu of the window's own: the About entry sits in the context menu.
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  auto* about = new QAction(QStringLiteral("Nubara のﾊﾞｰｼﾞｮﾝ情報(&A)..."), this);
  about->setObjectName(controlName(kAboutCommand));
  connect(about, &QAction::triggered, this, &CScoreViewDlg::OnAbout);
  auto* officialBox = new QAction(QStringLiteral("公式記録(&K)..."), this);
  officialBox->setObjectName(QStringLiteral("officialBoxCommand"));
  connect(officialBox, &QAction::triggered, this, &CScoreViewDlg::OnOfficialBox);
  addActions({separator, about, officialBox});
  setContextMenuPolicy(Qt::ActionsContextMenu);

  ResetCountDisplay();
  // There is no game time to show yet; ShowLineScore shows the button once a game is there.
  Button(1105)->hide();
}

// Defined here, where the types of the owned windows and pickers are complete, as deleting them
// requires. Members are destroyed before the QDialog base, so these windows leave their parent's
// list of children before the base deletes the children that remain.
CScoreViewDlg::~CScoreViewDlg() = default;

// Lays out all controls from dialog units, which scale with the font, so setFont must have run.
// Controls are found again by object name, apart from the half-inning buttons, lamps and diamond,
// which are also kept in members because they are redrawn often.
void CScoreViewDlg::CreateControls() {
  const DialogUnits units(font());
  setFixedSize(units.size(422, 133));

  for (const ControlLayout& entry : kControls) {
    const QString caption = entry.caption ? QString::fromUtf8(entry.caption) : QString();
    QWidget* control = nullptr;
    switch (entry.kind) {
      case Kind::DefaultButton:
      case Kind::Button: {
        auto* button = new QPushButton(caption, this);
        // LOAD GAME starts as the button that Enter presses; in a QDialog another push button
        // takes over that role while it has the focus.
        button->setDefault(entry.kind == Kind::DefaultButton);
        control = button;
        break;
      }
      case Kind::LeftButton:
        control = new LeftAlignedButton(caption, this);
        break;
      case Kind::NameButton:  // a team's name, centred as a caption, cut at its end
        control = new ElidedButton(caption, Qt::AlignHCenter, this);
        break;
      case Kind::Text:
      case Kind::BoxedText: {
        auto* label = new QLabel(caption, this);
        if (entry.kind == Kind::BoxedText) {
          label->setFrameStyle(QFrame::Box | QFrame::Plain);
          label->setAlignment(Qt::AlignCenter);
        }
        control = label;
        break;
      }
    }
    control->setObjectName(controlName(entry.id));
    control->setGeometry(units.rect(entry.x, entry.y, entry.width, entry.height));
  }
  // These four controls have a null caption in the table; their first texts come from the play
  // viewer, so that the empty window reads as the viewer would word it.
  Label(1100)->setText(fromCp932(initialPitchSequenceLine()));
  Label(1039)->setText(fromCp932(initialInningLine()));
  Button(1066)->setText(fromCp932(initialPlayLine()));
  Label(1041)->setText(fromCp932(initialPitchLine()));
  // The button that applies a picked time has a use only while the pickers are open;
  // OnGameTimeButton shows it.
  Button(1107)->hide();
  // Has to follow the loop, since it measures from the positions and widths the controls got
  // there.
  FitTextButtons();

  // The box score's button, small, in the room right of 終了 up to the margin.
  auto* officialBox = new QPushButton(QStringLiteral("公式記録"), this);
  officialBox->setObjectName(QStringLiteral("officialBox"));
  // The width works out as 422 - 7 - 380 = 35 units.
  officialBox->setGeometry(units.rect(380, 108, kWindowWidth - kMargin - 380, 14));
  connect(officialBox, &QPushButton::clicked, this, &CScoreViewDlg::OnOfficialBox);

  // Left of the play line, under the totals; hidden until a load has notes.
  auto* notes = new LoadNotesButton(dialogs_, this);
  notes->setGeometry(units.rect(142, 73, 94, 14));
  notes->SetShowPlay([this](int32_t play) {
    if (session_.showPlay(play)) ShowCurrentPlay();
  });

  for (int k = 0; k < 9; ++k) {
    auto* label = new QLabel(QString::number(k + 1), this);
    label->setObjectName(controlName(kInningLabels[k]));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(units.rect(70 + 15 * k, 23, 8, 8));
    for (int half = 0; half < 2; ++half) {
      auto* button = new QPushButton(QString(), this);
      button->setObjectName(controlName(half == 0 ? kTopHalfButtons[k] : kBottomHalfButtons[k]));
      button->setGeometry(units.rect(68 + 15 * k, half == 0 ? 35 : 55, 13, 15));
      // Half-innings are numbered in playing order from 0: the bottom of inning 3 has k = 2 and
      // half = 1, which gives 5. The captions of the line score, the viewer's focus and
      // JumpToHalfInning use the same index.
      const int32_t halfInning = 2 * k + half;
      halfInningButtons_[halfInning] = button;
      connect(button, &QPushButton::clicked, this,
              [this, halfInning] { JumpToHalfInning(halfInning); });
    }
  }

  // The row labels S, B, O and the lamps; a picture keeps its bitmap's size.
  const int32_t rowLabels[3] = {Bitmap::LabelS, Bitmap::LabelB, Bitmap::LabelO};
  // Lamps are stored row by row, so the second lamp of the O row is 3 * 2 + 1 = 7. They get their
  // pictures later, from ShowPictures.
  for (int row = 0; row < 3; ++row) {
    auto* label = new QLabel(this);
    label->setObjectName(controlName(-1));
    label->move(units.x(310), units.y(17 + 10 * row));
    SetPicture(label, rowLabels[row]);
    for (int column = 0; column < 3; ++column) {
      auto* lamp = new QLabel(this);
      lamp->setObjectName(controlName(kLampControls[3 * row + column]));
      lamp->move(units.x(321 + 8 * column), units.y(17 + 10 * row));
      lamps_[3 * row + column] = lamp;
    }
  }
  auto* diamond = new QLabel(this);
  diamond->setObjectName(controlName(kDiamondId));
  diamond->move(units.x(367), units.y(13));
  diamond_ = diamond;

  connect(Button(1), &QPushButton::clicked, this, &CScoreViewDlg::OnLoadGame);
  // reject is virtual, so this reaches the override below and its question about unsaved changes.
  connect(Button(2), &QPushButton::clicked, this, &QDialog::reject);
  connect(Button(1002), &QPushButton::clicked, this, &CScoreViewDlg::OnExport);
  connect(Button(1074), &QPushButton::clicked, this, &CScoreViewDlg::OnSaveCorrections);
  connect(Button(1103), &QPushButton::clicked, this, &CScoreViewDlg::OnPrint);
  connect(Button(1052), &QPushButton::clicked, this, &CScoreViewDlg::OnNextPlay);
  connect(Button(1055), &QPushButton::clicked, this, &CScoreViewDlg::OnPrevPlay);
  connect(Button(1105), &QPushButton::clicked, this, &CScoreViewDlg::OnGameTimeButton);
  connect(Button(1107), &QPushButton::clicked, this, &CScoreViewDlg::OnSetGameTime);
  connect(Button(1067), &QPushButton::clicked, this, [this] { OnLineup(TeamSide::Bef); });
  connect(Button(1068), &QPushButton::clicked, this, [this] { OnLineup(TeamSide::Aft); });
  connect(Button(1066), &QPushButton::clicked, this, &CScoreViewDlg::OnCurrentPlay);
}

// Widens the two buttons whose texts can outgrow the table's widths, depending on the font.
void CScoreViewDlg::FitTextButtons() {
  const DialogUnits units(font());
  // The cast relies on the table listing 1105 as a LeftButton; another kind there would make it
  // invalid.
  auto* gameTime = static_cast<LeftAlignedButton*>(Button(1105));
  // Up to Next Play at most; a caption still too long would end in "…".
  const int room = Button(1052)->x() - units.x(4) - gameTime->x();
  const int needed = gameTime->widthToShow(widestGameTimeText(gameTime->fontMetrics()));
  // The button keeps at least its width from the table, 100 units, and grows to at most about 257
  // - 4 - 42 = 211 units, where Next Play would be too close.
  gameTime->resize(std::min(room, std::max(gameTime->width(), needed)), gameTime->height());

  QPushButton* playLine = Button(1066);
  // Reaches to the right margin: 422 - 7 - 250 = 165 units instead of the table's 102.
  playLine->resize(units.x(kWindowWidth - kMargin) - playLine->x(), playLine->height());
}

void CScoreViewDlg::ShowLoadNotes() {
  if (auto* notes =
          findChild<LoadNotesButton*>(QStringLiteral("loadNotes"), Qt::FindDirectChildrenOnly)) {
    notes->SetNotes(session_.path(), session_.diagnostics(), session_.gameOrNull());
  }
}

// Gives null when no direct child of this type has the name, for instance when the id belongs to a
// label. Callers use the result unchecked, so the id must be that of an existing push button.
QPushButton* CScoreViewDlg::Button(int id) const {
  return findChild<QPushButton*>(controlName(id), Qt::FindDirectChildrenOnly);
}

QLabel* CScoreViewDlg::Label(int id) const {
  return findChild<QLabel*>(controlName(id), Qt::FindDirectChildrenOnly);
}

void CScoreViewDlg::SetPicture(QLabel* label, int32_t bitmapId) {
  const auto found = bitmaps_.find(bitmapId);
  // A picture that was not drawn in the constructor leaves the label as it is, so a new bitmap id
  // has to be added to the list there too.
  if (found == bitmaps_.end()) return;
  label->setPixmap(found->second);
  label->resize(bitmapSize(bitmapId));
  label->setProperty("bitmap", bitmapId);  // which picture it shows, for tests
}

void CScoreViewDlg::ShowPictures(const CountPictures& pictures) {
  for (size_t i = 0; i < lamps_.size(); ++i) SetPicture(lamps_[i], pictures.lamps[i]);
  SetPicture(diamond_, pictures.diamond);
}

void CScoreViewDlg::ResetCountDisplay() { ShowPictures(resetCountPictures()); }

void CScoreViewDlg::ShowCountDisplay() {
  if (const GameRecord* game = session_.gameOrNull()) ShowPictures(countPictures(*game));
}

// An empty list means that nothing was chosen. The question about unsaved changes comes before the
// load, and when the load fails the view is not touched.
void CScoreViewDlg::OpenGameFiles(const std::vector<std::string>& paths) {
  if (paths.empty() || !MaySetGameAside()) return;
  Status status = Status::Ok();
  {
    // The inner scope ends the wait cursor before a failure is shown in a dialog.
    WaitCursor wait;
    status = session_.load(paths);
  }
  if (!status.ok()) {
    dialogs_.showStatus(this, QStringLiteral("ゲームファイルを読み込めませんでした。"), status);
    return;
  }
  // The pickers go first: ShowLineScore, called by RefreshView, brings back the game time button
  // only when there is no date picker.
  RemoveTimePickers();
  RefreshView();
}

void CScoreViewDlg::OnLoadGame() { OpenGameFiles(dialogs_.openGameFiles(this)); }

void CScoreViewDlg::OnSaveCorrections() {
  if (session_.hasGame()) SaveGame();
}

// Returns true only when the file was written; a cancelled dialog, a refused overwrite and a
// failed write all give false, which MaySetGameAside takes as a reason to keep the game.
bool CScoreViewDlg::SaveGame() {
  const std::string path = dialogs_.saveGameFile(this);
  if (path.empty()) return false;  // the dialog was cancelled
  // The first attempt only reports in `lost` what overwriting would destroy. If the user agrees,
  // the loop runs again with Overwrite; if `lost` is empty, the attempt is final and its status
  // tells how it went.
  SaveGuard guard = SaveGuard::AskFirst;
  SaveResult result;
  while (true) {
    {
      WaitCursor wait;
      result = session_.saveTo(path, guard, Language::Japanese);
    }
    if (result.lost.empty()) break;
    if (!dialogs_.confirm(this,
                          QStringLiteral("このファイルには読み込まれなかった内容があります。"
                                         "上書きすると、その内容は失われます。保存しますか？"),
                          QString::fromStdString(result.lost))) {
      return false;
    }
    guard = SaveGuard::Overwrite;
  }
  if (!result.status.ok()) {
    dialogs_.showStatus(this, QStringLiteral("ゲームファイルを保存できませんでした。"),
                        result.status);
    return false;
  }
  // The title and the undo and redo actions depend on the session's state, which a save changes.
  ShowHistoryState();
  return true;
}

// Tells whether the current game may be replaced or closed. Choosing to save counts only if the
// save succeeds, so a cancelled file dialog also stops the load or the closing.
bool CScoreViewDlg::MaySetGameAside() {
  if (!session_.modified()) return true;
  const QString file = fromPath(std::string(baseName(session_.currentFile())));
  switch (dialogs_.askSaveChanges(this, file)) {
    case SaveChoice::Save:
      return SaveGame();
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      return false;
  }
  // A value outside the enumeration is treated like Cancel, which keeps the game.
  return false;
}

// Qt also sends Escape and the window's close button through reject, so each of these ways out
// asks about unsaved changes, and the window stays open when the answer is no.
void CScoreViewDlg::reject() {
  if (MaySetGameAside()) QDialog::reject();
}

void CScoreViewDlg::keyPressEvent(QKeyEvent* event) {
  // While a time is being picked, Escape ends the picking without applying it; passed on to
  // QDialog, it would close the window.
  if (datePicker_ && event->matches(QKeySequence::Cancel)) {
    RemoveTimePickers();
    Button(1105)->show();
    Button(1105)->setFocus();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CScoreViewDlg::ShowHistoryState() {
  setWindowTitle(mainWindowTitle(session_));
  showHistoryState(history_, session_);
}

void CScoreViewDlg::OnUndo() {
  if (!session_.undo()) return;
  RemoveTimePickers();  // the pickers would show a time the game no longer has
  RefreshView();
}

void CScoreViewDlg::OnRedo() {
  if (!session_.redo()) return;
  RemoveTimePickers();
  RefreshView();
}

void CScoreViewDlg::OnExport() {
  // WriteGameTo reads the session's game without checking, so the check belongs here.
  if (!session_.hasGame()) return;
  WriteGameTo(dialogs_.exportCsvFile(this), &exportCsv,
              QStringLiteral("CSV ファイルを書き出せませんでした。"));
}

SheetWindows CScoreViewDlg::sheetWindows() {
  // Null statistics windows make the set incomplete: printing then does nothing, and writing a PDF
  // fails with the reason that no game is loaded.
  if (game() == nullptr) return SheetWindows{this, nullptr, nullptr, QString()};
  return SheetWindows{this, statsBef_.get(), statsAft_.get(), boxPageText(*this)};
}

void CScoreViewDlg::OnPrint() { printScoreSheet(sheetWindows(), dialogs_); }

// Runs `write` on the session's game under the wait cursor and shows `failure` with the status if
// it fails. The session must have a game.
bool CScoreViewDlg::WriteGameTo(const std::string& path,
                                Status (*write)(const GameRecord& game, const std::string& path),
                                const QString& failure) {
  if (path.empty()) return false;  // the dialog was cancelled
  Status status = Status::Ok();
  {
    WaitCursor wait;
    status = write(session_.game(), path);
  }
  if (!status.ok()) dialogs_.showStatus(this, failure, status);
  return status.ok();
}

// Brings everything shown in line with the session's game after a load, undo, redo or correction.
// The statistics windows are built anew each time, so any place or size the user gave them is
// lost.
void CScoreViewDlg::RefreshView() {
  if (!session_.hasGame()) return;
  ShowLineScore();

  // Each window is filled before it is first painted, so it paints once,
  // and placed before it is shown: once shown, a window manager's frame
  // would make pos() and move() measure differently.
  statsBef_.reset();
  statsBef_ = std::make_unique<CStatsDlg>(this);
  statsBef_->FillStatistics(session_.game().teamBef);
  PlaceStatisticsWindow(*statsBef_, statsBef_->pos());
  statsBef_->show();

  // Resetting first destroys the old window before its successor is built; assignment alone would
  // have both alive for a moment.
  statsAft_.reset();
  statsAft_ = std::make_unique<CStatsDlg>(this);
  statsAft_->FillStatistics(session_.game().teamAft);
  // The shift of 50 pixels keeps the second window from asking for the same place as the first.
  PlaceStatisticsWindow(*statsAft_, statsAft_->pos() + QPoint(50, 0));
  statsAft_->show();

  // Exists only after the user has opened it once; from then on it is refreshed even while hidden.
  if (officialBox_) officialBox_->ShowBox();

  ShowCurrentPlay();
  ShowHistoryState();
  ShowLoadNotes();  // what the game contradicts follows every change
}

// Chooses the place and size of a statistics window that is not shown yet, from the screen's free
// area, the main window and the command buttons. `templatePlace` is where it would go by itself.
void CScoreViewDlg::PlaceStatisticsWindow(CStatsDlg& stats, const QPoint& templatePlace) {
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  // The new window's frame is not known before it is shown: it gets the main
  // window's, which the same window manager draws.
  const QMargins frame = frameOf(*this);
  // Starts as a null rectangle, which a union ignores, so the result encloses just the buttons.
  QRect buttons;
  for (int id : kCommandButtons) {
    const QPushButton* button = Button(id);
    buttons |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
  }
  // The box score's button, at the row's end, is kept uncovered with them.
  if (const auto* box =
          findChild<QPushButton*>(QStringLiteral("officialBox"), Qt::FindDirectChildrenOnly))
    buttons |= QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
  const DialogUnits units(font());
  // The least height leaves room for the frame, 14 dialog units and five lines of text.
  const int32_t minimumHeight =
      frame.top() + frame.bottom() + units.y(14) + 5 * stats.fontMetrics().lineSpacing();
  // The placement works on outer sizes, so the frame is added here and taken off again in the
  // resize: with margins of 30 above and 4 below, a height of 300 goes in as 334, and an unchanged
  // 334 comes back as 300.
  const WindowRect place =
      placeStatisticsWindow(windowRect(QRect(templatePlace, stats.size().grownBy(frame))),
                            windowRect(screen->availableGeometry()), windowRect(frameGeometry()),
                            windowRect(buttons), minimumHeight);
  stats.move(place.x, place.y);
  stats.resize(QSize(place.width, place.height).shrunkBy(frame));
}

void CScoreViewDlg::OnOfficialBox() {
  if (!session_.hasGame()) return;
  // Created on first use and then kept, so later calls refill and raise the same window.
  if (!officialBox_) officialBox_ = std::make_unique<COfficialBoxDlg>(session_, this);
  officialBox_->ShowBox();
  officialBox_->show();
  officialBox_->raise();
}

void CScoreViewDlg::ShowLineScore() {
  if (!session_.hasGame()) return;
  const LineScore& score = session_.lineScore();
  for (int32_t h = 0; h < kLineScoreCells; ++h) {
    halfInningButtons_[h]->setText(fromCp932(score.captions[h]));
  }
  Label(1020)->setText(QString::number(score.befTotal));
  Label(1038)->setText(QString::number(score.aftTotal));
  Button(1067)->setText(shownFromCp932(score.befName));
  Button(1068)->setText(shownFromCp932(score.aftName));
  Button(1105)->setText(fromCp932(score.gameTimeText));
  // During picking the button stays hidden, since the pickers lie over its place.
  if (!datePicker_) Button(1105)->show();
}

void CScoreViewDlg::ShowCurrentPlay() {
  if (!session_.hasGame()) return;
  const ViewerTexts& texts = session_.viewer();
  // An index outside the score cells has no button, so the focus stays where it was.
  if (texts.focusHalfInning >= 0 && texts.focusHalfInning < kLineScoreCells) {
    halfInningButtons_[texts.focusHalfInning]->setFocus();
  }
  Label(1039)->setText(shownFromCp932(texts.inningLine));
  ShowCountDisplay();
  Label(1100)->setText(shownFromCp932(texts.pitchSequenceLine));
  Button(1066)->setText(shownFromCp932(texts.playLine));
  Label(1041)->setText(shownFromCp932(texts.pitchLine));
}

void CScoreViewDlg::OnNextPlay() {
  if (session_.nextPlay()) ShowCurrentPlay();
}

void CScoreViewDlg::OnPrevPlay() {
  if (session_.prevPlay()) ShowCurrentPlay();
}

void CScoreViewDlg::JumpToHalfInning(int32_t halfInning) {
  if (session_.jumpToHalfInning(halfInning)) ShowCurrentPlay();
}

void CScoreViewDlg::OnCurrentPlay() {
  if (runPlayCorrection(this, dialogs_, session_)) RefreshView();
}

// Swaps the game time button for the pickers. They must be created before the 日時セット button is
// moved, as its place is measured from the time picker.
void CScoreViewDlg::OnGameTimeButton() {
  if (!session_.hasGame()) return;
  Button(1105)->hide();
  CreateTimePickers();
  // Beside the pickers rather than at its place under them.
  QPushButton* set = Button(1107);
  set->move(timePicker_->geometry().right() + 5, timePicker_->y());
  set->show();
}

void CScoreViewDlg::CreateTimePickers() {
  // At their places in pixels (date 70,10-170,35, time 170,10-250,35), each
  // widened when its text needs more room in this font than that.
  const auto place = [](TimePicker& picker, int left, int width) {
    picker.setGeometry(left, 10, std::max(width, picker.sizeHint().width()), 25);
  };
  datePicker_ =
      std::make_unique<TimePicker>(TimePicker::Mode::Date, QStringLiteral("datePicker"), this);
  timePicker_ =
      std::make_unique<TimePicker>(TimePicker::Mode::Time, QStringLiteral("timePicker"), this);
  // When the game's time cannot be turned into a local date, the pickers keep the values they were
  // created with.
  if (const auto moment = localDateTime(session_.game().gameTime)) {
    datePicker_->setValue(*moment);
    timePicker_->setValue(*moment);
  }
  place(*datePicker_, 70, 100);
  // A date picker of 100 pixels ends at 169, so the time starts at 170; one widened to 120 ends at
  // 189 and pushes the time to 190.
  place(*timePicker_, std::max(170, datePicker_->geometry().right() + 1), 80);
  datePicker_->show();
  timePicker_->show();
}

// Both pickers come and go together, so datePicker_ alone tells whether picking is under way. The
// game time button is not shown here: the caller does that, directly or through RefreshView.
void CScoreViewDlg::RemoveTimePickers() {
  datePicker_.reset();
  timePicker_.reset();
  Button(1107)->hide();
}

void CScoreViewDlg::OnSetGameTime() {
  if (!session_.hasGame() || !datePicker_) return;
  // Only Applied leaves the switch; the other outcomes return with the pickers still open, so the
  // user can choose again.
  switch (session_.pickGameTime(datePicker_->date(), timePicker_->time())) {
    case PickOutcome::NoDate:
      return;
    case PickOutcome::OutOfRange:
      dialogs_.showFailure(this, QStringLiteral("この日時は設定できません。"),
                           QStringLiteral("1970年から2038年1月19日までの日時を選んでください。"));
      return;
    case PickOutcome::Applied:
      break;
  }
  // Only the game time text changes: nothing else shows the time.
  Button(1105)->setText(fromCp932(session_.lineScore().gameTimeText));
  Button(1105)->show();
  RemoveTimePickers();
  // Back where the picking began: the pickers that held the focus are gone,
  // and the next button in the tab order (先攻) would take it otherwise.
  Button(1105)->setFocus();
  // A changed time is a change to the game, so the title and the undo and redo actions are brought
  // up to date without a full refresh.
  ShowHistoryState();
}

void CScoreViewDlg::OnLineup(TeamSide side) {
  // The refresh sets the pressed button's caption to the team's new name.
  if (RunLineupDialog(session_, side, dialogs_, this)) RefreshView();
}

void CScoreViewDlg::OnAbout() {
  CAboutDlg about(this);
  about.exec();
}

}  // namespace nubara
