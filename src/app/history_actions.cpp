/*
 * Builds the Undo and Redo actions and derives what they and the window title show from the
 * session. Nothing here listens to the session: after a change the caller has to call
 * showHistoryState and set the title again.
 */
#include "history_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QWidget>

#include "io/file_io.h"
#include "session/game_session.h"
#include "ui_text.h"

namespace nubara {
namespace {

// The platform's keys for `standard`, and `also` where the platform lacks them.
QList<QKeySequence> keys(QKeySequence::StandardKey standard, const QList<QKeySequence>& also) {
  // The platform's own bindings stay first in the list, and a key from `also` is added only if it
  // is absent, so no shortcut stands twice on one action.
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
  // Stays disabled until showHistoryState finds a step in the session.
  action->setEnabled(false);
  return action;
}

}  // namespace

HistoryActions makeHistoryActions(QWidget* window) {
  HistoryActions actions;
  actions.undo = makeAction(window, QStringLiteral("元に戻す(&U)"), QStringLiteral("undo"),
                            keys(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}));
  actions.redo = makeAction(
      window, QStringLiteral("やり直し(&R)"), QStringLiteral("redo"),
      keys(QKeySequence::Redo,
           {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
  return actions;
}

void showHistoryState(const HistoryActions& actions, const GameSession& session) {
  actions.undo->setEnabled(session.canUndo());
  actions.redo->setEnabled(session.canRedo());
}

QString mainWindowTitle(const GameSession& session) {
  QString title = QStringLiteral("Nubara");
  if (!session.hasGame()) return title;
  const QString file = fromPath(std::string(baseName(session.currentFile())));
  // A game without a file name skips this part but can still get the mark, as in "Nubara *".
  if (!file.isEmpty()) title += QStringLiteral(" - ") + file;
  if (session.modified()) title += QStringLiteral(" *");
  return title;
}

}  // namespace nubara
