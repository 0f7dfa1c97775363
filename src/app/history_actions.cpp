/*
 * Makes the undo and redo actions once, disabled, and later rewrites their state, their captions
 * and the window title from what the session reports. Nothing here listens to the session, so the
 * caller has to call showHistoryState and mainWindowTitle again after each change to it. The bare
 * captions serve at creation and again whenever a step has no label.
 */
#include "history_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <string_view>

#include "io/file_io.h"
#include "session/game_session.h"
#include "ui_text.h"

namespace nubara {
namespace {

constexpr char kUndoCaption[] = "元に戻す(&U)";
constexpr char kRedoCaption[] = "やり直し(&R)";

// The platform's keys for `standard`, and `also` where the platform lacks them.
QList<QKeySequence> keys(QKeySequence::StandardKey standard, const QList<QKeySequence>& also) {
  // The platform's keys come first because Qt takes the first of an action's shortcuts as its
  // primary one. If the platform already binds Ctrl+Z to Undo, the extra Ctrl+Z is skipped and
  // stands in the list once.
  QList<QKeySequence> list = QKeySequence::keyBindings(standard);
  for (const QKeySequence& key : also)
    if (!list.contains(key)) list.append(key);
  return list;
}

QAction* makeAction(QWidget* window, const QString& text, const QString& name,
                    const QList<QKeySequence>& shortcuts) {
  auto* action = new QAction(text, window);
  action->setObjectName(name);
  action->setShortcuts(shortcuts);
  action->setEnabled(false);
  return action;
}

}  // namespace

HistoryActions makeHistoryActions(QWidget* window) {
  HistoryActions actions;
  actions.undo = makeAction(window, QString::fromUtf8(kUndoCaption), QStringLiteral("undo"),
                            keys(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}));
  actions.redo = makeAction(
      window, QString::fromUtf8(kRedoCaption), QStringLiteral("redo"),
      keys(QKeySequence::Redo,
           {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
  return actions;
}

namespace {

// "元に戻す: 削除" while there is a step, else the bare caption with its key.
QString actionText(const QString& caption, const char* bare, std::string_view label) {
  if (label.empty()) return QString::fromUtf8(bare);
  // A string_view need not end in a zero byte, so its length is passed along.
  return caption + QStringLiteral(": ") +
         QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

}  // namespace

void showHistoryState(const HistoryActions& actions, const GameSession& session) {
  actions.undo->setEnabled(session.canUndo());
  actions.undo->setText(actionText(QStringLiteral("元に戻す"), kUndoCaption, session.undoLabel()));
  actions.redo->setEnabled(session.canRedo());
  actions.redo->setText(actionText(QStringLiteral("やり直し"), kRedoCaption, session.redoLabel()));
}

QString mainWindowTitle(const GameSession& session) {
  QString title = QStringLiteral("Nubara");
  if (!session.hasGame()) return title;
  // For a modified game in /games/a.txt the title is "Nubara - a.txt *"; with no file name yet it
  // is "Nubara *".
  const QString file = fromPath(std::string(baseName(session.currentFile())));
  if (!file.isEmpty()) title += QStringLiteral(" - ") + file;
  if (session.modified()) title += QStringLiteral(" *");
  return title;
}

}  // namespace nubara
