#include "load_notes_button.h"

#include <QStringList>

#include "io/file_io.h"
#include "session/load_report.h"
#include "ui_text.h"
#include "user_dialogs.h"

namespace nubara {

LoadNotesButton::LoadNotesButton(UserDialogs& dialogs, QWidget* parent)
    : QPushButton(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("loadNotes"));
  setAutoDefault(false);
  hide();
  connect(this, &QPushButton::clicked, this, &LoadNotesButton::OnShowNotes);
}

void LoadNotesButton::SetNotes(const std::string& path, const Diagnostics& diagnostics) {
  path_ = path;
  diagnostics_ = diagnostics;
  setText(QStringLiteral("読み込みの注意 %1 行").arg(diagnostics_.total()));
  setToolTip(QStringLiteral("読み飛ばした行、切り詰めた行を表示します"));
  setVisible(!diagnostics_.empty());
}

void LoadNotesButton::OnShowNotes() {
  if (diagnostics_.empty()) return;
  const QString what = QStringLiteral("%1 の %2 行を読み飛ばしたか切り詰めて読み込みました。")
                           .arg(fromPath(path_))
                           .arg(diagnostics_.total());
  // The full path stands above the lines; each line says its line number.
  QStringList lines;
  for (const std::string& line : noteLines(diagnostics_, kListedLines))
    lines << QString::fromStdString(line);
  dialogs_.showFailure(window(), what, lines.join(QLatin1Char('\n')));
}

}  // namespace nubara
