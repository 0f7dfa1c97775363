#pragma once

// What the main window shows of the game session's history: the Undo and
// Redo actions and the title with the file name and the modified mark.

#include <QString>

class QAction;
class QWidget;

namespace nubara {

class GameSession;

struct HistoryActions {
  QAction* undo = nullptr;
  QAction* redo = nullptr;
};

// Undo (the platform's undo keys, Ctrl+Z) and Redo (the platform's redo
// keys, Ctrl+Y and Ctrl+Shift+Z), owned by `window`, both disabled; object
// names "undo" and "redo". The caller connects them and adds them where
// they show.
HistoryActions makeHistoryActions(QWidget* window);

// Enables each action when the session has a step to undo or redo, and
// names that step's label ("元に戻す: 削除", "やり直し: 削除"); without one
// the action keeps its bare caption ("元に戻す(&U)", "やり直し(&R)").
void showHistoryState(const HistoryActions& actions, const GameSession& session);

// "Nubara" without a game, else "Nubara - FILE" with " *" after it while the
// game is modified (FILE: the base name of the game's file).
QString mainWindowTitle(const GameSession& session);

}  // namespace nubara
