// The lineup dialog and the player settings dialog, opened by 先攻 and 後攻.

#include "lineup_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include "dialog_units.h"
#include "lineup/lineup_dialog_state.h"
#include "player_dlg.h"
#include "score_view_dlg.h"
#include "session/game_session.h"
#include "stats/stats_lines.h"
#include "stats_dlg.h"
#include "test_support.h"
#include "ui_text.h"

namespace nubara::testing {
namespace {

// Runs the lineup and player settings dialogs without a user, partly through the main window and
// partly built directly. Callbacks queued in ScriptedDialogs stand in for modal runs: each
// receives the dialog, fills its fields, sends clicks or keys and returns the dialog's result. A
// double-click inside the lineup callback opens the player dialog, which takes the next callback,
// so the queue must be in opening order. Results are then checked in the list lines, the game
// record, the statistics windows and the file bytes, while refusals are read from the recorded
// failures.
const std::string kExample = NUBARA_EXAMPLES_DIR "/game.txt";
// The example game as recorded without the substitutes' bench entries, so
// that the lineup dialog's fill sends them to the bench.
const std::string kSharedOrders = NUBARA_TEST_DATA_DIR "/substitutes_without_a_bench_entry.txt";

// Looks only among the dialog's own direct children, so a field with the same id inside a nested
// window cannot be picked up. A missing id gives null, which the callers dereference unchecked.
QLineEdit* edit(QWidget* dialog, int id) {
  return dialog->findChild<QLineEdit*>(controlName(id), Qt::FindDirectChildrenOnly);
}

QStringList listLines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

// A double-click on line `line` of the lineup dialog.
void doubleClick(CLineupDlg& dialog, int line) {
  // Emits the list's signal instead of sending mouse events, so the row need not be visible. The
  // row must exist, since item() gives null outside the list.
  emit dialog.list()->itemDoubleClicked(dialog.list()->item(line));
}

// Sets a field as a person does: selects all, then types `keys` one by one.
void typeInto(QLineEdit* field, const QString& keys) {
  // With the old text selected, the first accepted key replaces it and later keys append.
  field->selectAll();
  for (QChar key : keys) {
    // The character travels as the event's text, with no key code. Unlike setText, this passes
    // through the field's key handling, so its limits on typing apply.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QApplication::sendEvent(field, &press);
  }
}

TEST(LineupDlg, BothDialogsCarryALineupIntoTheGameAsTheReportToolDoes) {
  ScriptedDialogs dialogs;
  CScoreViewDlg window(dialogs);
  window.show();
  button(&window, 1068)->click();
  EXPECT_EQ(dialogs.asked, 0) << "without a game the button does nothing";
  dialogs.openAnswers.push_back({kExample});
  button(&window, 1)->click();
  ASSERT_NE(window.game(), nullptr);

  // The fourth batter to seventh.
  dialogs.modalAnswers.push_back([](QDialog& dialog) {
    // Runs second, on the first double-click, made on row 3.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("選手設定"));
    EXPECT_EQ(edit(&dialog, 1071)->text(), QStringLiteral("4"));
    EXPECT_EQ(edit(&dialog, 1072)->text(), QStringLiteral("5"));
    EXPECT_EQ(edit(&dialog, 1073)->text(), QStringLiteral("轟大地"));
    EXPECT_EQ(edit(&dialog, 1074)->text(), QStringLiteral("5"));
    typeInto(edit(&dialog, 1071), QStringLiteral("1a23"));
    // The 1 is taken, the a dropped, the 2 taken, and the 3 refused because two digits are already
    // there.
    EXPECT_EQ(edit(&dialog, 1071)->text(), QStringLiteral("12")) << "digits only, two at most";
    typeInto(edit(&dialog, 1071), QStringLiteral("7"));
    button(&dialog, 1)->click();
    return dialog.result();
  });
  // A bench player to the second slot, renamed; a comma is refused first.
  ScriptedDialogs* seen = &dialogs;
  // Runs last, on the double-click on row 9. It reads the failures through a pointer because the
  // refusal must be seen while this dialog is still open.
  dialogs.modalAnswers.push_back([seen](QDialog& dialog) {
    EXPECT_EQ(edit(&dialog, 1071)->text(), QString()) << "nothing carries over";
    edit(&dialog, 1071)->setText(QStringLiteral("2"));
    edit(&dialog, 1073)->setText(QStringLiteral("若林,駿"));
    button(&dialog, 1)->click();
    // Rejected is also the result of a dialog that has not finished, so this shows only that OK
    // did not accept. The failure count below shows that a reason was given.
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "refused: the dialog stays open";
    EXPECT_EQ(seen->failures.size(), 1u);
    edit(&dialog, 1073)->setText(QStringLiteral("若林 駿"));
    button(&dialog, 1)->click();
    return dialog.result();
  });
  // Pushed to the front because the lineup dialog opens first; its double-clicks then use up the
  // two player callbacks queued above.
  dialogs.modalAnswers.push_front([](QDialog& dialog) {
    auto* lineup = dynamic_cast<CLineupDlg*>(&dialog);
    // The callback returns an int, where a fatal gtest assertion does not compile, so it records a
    // failure and returns by hand.
    if (lineup == nullptr) {
      ADD_FAILURE() << "not the lineup dialog";
      return int(QDialog::Rejected);
    }
    dialog.show();  // as a modal run does: the default button acts on Enter when shown
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("メンバー表"));
    EXPECT_EQ(dialog.size(), DialogUnits(dialog.font()).size(189, 245));
    EXPECT_EQ(text(&dialog, 1070), QStringLiteral("打順\t守備位置\t名前\t背番号"));
    EXPECT_EQ(edit(&dialog, 1069)->text(), QStringLiteral("白樺台ハヤブサ"));
    const QStringList lines = listLines(lineup->list());
    EXPECT_EQ(lines.size(), 15);
    // Stops here because the fixed row indexes below would run past a shorter list.
    if (lines.size() != 15) return int(QDialog::Rejected);
    EXPECT_EQ(lines[3], QStringLiteral("4番\t5\t轟大地\t5"));
    EXPECT_EQ(lines[9], QStringLiteral("  \t  \t若林駿\t19"));

    doubleClick(*lineup, 3);
    doubleClick(*lineup, 9);
    const QStringList edited = listLines(lineup->list());
    // Moving 轟大地 from 4th to 7th swaps rows 3 and 6, and each player keeps his position: 千早悠
    // brings his 7 to row 3, 轟大地 takes his 5 to row 6. The bench move swaps rows 1 and 9; 若林 駿
    // shows position 4 in row 1 though none was typed.
    EXPECT_EQ(edited[3], QStringLiteral("4番\t7\t千早悠\t33"));
    EXPECT_EQ(edited[6], QStringLiteral("7番\t5\t轟大地\t5"));
    EXPECT_EQ(edited[1], QStringLiteral("2番\t4\t若林 駿\t19"));
    EXPECT_EQ(edited[9], QStringLiteral("  \t  \t宇佐美晴\t4"));

    edit(&dialog, 1069)->setText(QStringLiteral("白樺台"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit(&dialog, 1069), &enter);  // Enter is OK
    return dialog.result();
  });
  button(&window, 1068)->click();
  // An empty queue proves that both double-clicks really opened a player dialog.
  EXPECT_TRUE(dialogs.modalAnswers.empty());

  EXPECT_EQ(text(&window, 1068), QStringLiteral("白樺台"));
  const GameRecord& game = *window.game();
  QStringList shownStats;
  for (int i = 0; i < window.statsAft()->list()->count(); ++i)
    shownStats << window.statsAft()->list()->item(i)->text();
  QStringList expectedStats;
  for (const std::string& line : statisticsLines(game.teamAft)) expectedStats << fromCp932(line);
  EXPECT_EQ(shownStats, expectedStats) << "the statistics windows were built anew";

  TempFolder folder;
  // The same edits as above for the report tool. Its rows count from zero like the list's, so row
  // 3 is the fourth batter.
  const std::string script = folder.write(
      "lineup.txt", "lineup aft\nrow 3 order=7\nrow 9 order=2 name=若林 駿\nteamname 白樺台\nok\n");
  EXPECT_TRUE(sameBytes(window.session().fileBytes(),
                        reportOutput({"edit", script, "--print", "save", kExample})));
}

TEST(LineupDlg, EscCancelsAndOnlyTheBenchNormalisationStays) {
  ScriptedDialogs dialogs;
  CScoreViewDlg window(dialogs);
  window.show();
  dialogs.openAnswers.push_back({kSharedOrders});
  button(&window, 1)->click();
  ASSERT_NE(window.game(), nullptr);
  // Taken before the dialog opens, since opening it already changes the game.
  const std::string before = window.session().fileBytes();

  dialogs.modalAnswers.push_back([](QDialog& dialog) {
    edit(&dialog, 1069)->setText(QStringLiteral("別の名前"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    return dialog.result();
  });
  button(&window, 1067)->click();
  EXPECT_EQ(text(&window, 1067), QStringLiteral("湊川ｼｰｶﾞﾙｽﾞ"));
  const TeamRecord& team = window.game()->teamBef;
  // Order -1 marks the bench entry that the dialog's fill gave him; it survives Esc, while the
  // typed team name does not.
  EXPECT_EQ(team.members[9].appearances[0].order, -1) << "東條 shared the 9th order";
  EXPECT_NE(window.session().fileBytes(), before);
  // The kept change is a step of the session, so Undo can take it back.
  EXPECT_TRUE(window.session().canUndo());
}

TEST(PlayerDlg, DigitFieldsTakeDigitsUpToTheirLimitsAndALongFilledTextIsRefused) {
  ScriptedDialogs dialogs;
  CPlayerDlg dialog(dialogs, nullptr);
  EXPECT_EQ(dialog.size(), DialogUnits(dialog.font()).size(189, 95));
  // The texts go in the order of fields 1071 to 1074: order, position, name, number.
  dialog.setTexts(PlayerTexts{"", "", "名", "1000"});
  EXPECT_EQ(edit(&dialog, 1074)->text(), QStringLiteral("1000")) << "a filled text stays whole";
  typeInto(edit(&dialog, 1072), QStringLiteral("123"));
  EXPECT_EQ(edit(&dialog, 1072)->text(), QStringLiteral("12"));
  typeInto(edit(&dialog, 1073), QStringLiteral("a,b"));
  EXPECT_EQ(edit(&dialog, 1073)->text(), QStringLiteral("a,b")) << "the name takes anything";
  // Puts back a name without a comma, so that the number is the only reason left for a refusal.
  edit(&dialog, 1073)->setText(QStringLiteral("名"));

  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ASSERT_EQ(dialogs.failures.size(), 1u);
  EXPECT_EQ(dialogs.failures[0].what, QStringLiteral("背番号が長すぎます。"));
  EXPECT_EQ(dialogs.failures[0].detail, QStringLiteral("3 文字以内で入力してください。"));

  QLineEdit* number = edit(&dialog, 1074);
  // Puts the cursor after the last digit. A text over the limit can still be shortened: Backspace
  // turns 1000 into 100.
  number->setCursorPosition(4);
  QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(number, &backspace);
  EXPECT_EQ(number->text(), QStringLiteral("100"));
  typeInto(number, QStringLiteral("7"));
  EXPECT_EQ(number->text(), QStringLiteral("7"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.texts(), (PlayerTexts{"", "12", "名", "7"}));
}

// Names the game file cannot give back whole are refused on OK with the
// reason (and the limit), and the dialog stays open to correct them.
TEST(LineupDlg, NamesTheFileCannotGiveBackWholeAreRefusedWithTheReason) {
  struct Case {
    QString typed;
    QString what;  // empty: taken
  };
  GameSession session;
  ASSERT_TRUE(session.load({kExample}).ok());
  const Case teamCases[] = {
      {QString(256, QLatin1Char('T')), QStringLiteral("チーム名が長すぎます。")},
      {QStringLiteral("東京\t"), QStringLiteral("チーム名に制御文字は使えません。")},
      {QStringLiteral("東京") + QChar(0) + QStringLiteral("x"),
       QStringLiteral("チーム名に制御文字は使えません。")},
      {QString(255, QLatin1Char('T')), QString()},
  };
  // Each case gets its own dialogs and state, so the failure count starts at zero and no earlier
  // answer carries over.
  for (const Case& c : teamCases) {
    ScriptedDialogs dialogs;
    LineupDialogState state(session.game(), TeamSide::Bef);
    CLineupDlg dialog(state, dialogs, nullptr);
    edit(&dialog, 1069)->setText(c.typed);
    dialog.accept();
    if (c.what.isEmpty()) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_TRUE(dialogs.failures.empty());
      continue;
    }
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.what.toStdString();
    // A refused OK must leave the state unconfirmed as well as the dialog open.
    EXPECT_FALSE(state.confirmed());
    ASSERT_EQ(dialogs.failures.size(), 1u);
    EXPECT_EQ(dialogs.failures[0].what, c.what);
  }

  const Case playerCases[] = {
      {QString(256, QLatin1Char('n')), QStringLiteral("名前が長すぎます。")},
      {QStringLiteral("名") + QChar(0), QStringLiteral("名前に制御文字は使えません。")},
      {QStringLiteral("名\n前"), QStringLiteral("名前に制御文字は使えません。")},
      {QString(), QStringLiteral("名前を入力してください。")},
      {QString(255, QLatin1Char('n')), QString()},
  };
  for (const Case& c : playerCases) {
    ScriptedDialogs dialogs;
    CPlayerDlg dialog(dialogs, nullptr);
    // The other fields hold acceptable values, so only the name decides the outcome.
    dialog.setTexts(PlayerTexts{"1", "1", "名", "5"});
    edit(&dialog, 1073)->setText(c.typed);
    dialog.accept();
    if (c.what.isEmpty()) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      continue;
    }
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.what.toStdString();
    ASSERT_EQ(dialogs.failures.size(), 1u);
    EXPECT_EQ(dialogs.failures[0].what, c.what);
    // Only the overlong case has 256 characters. They are ASCII, one byte each, so it is one over
    // the limit of 255 bytes that the detail must name.
    if (c.typed.size() == 256) {
      EXPECT_TRUE(dialogs.failures[0].detail.contains(QStringLiteral("255 バイト")));
    }
  }
}

}  // namespace
}  // namespace nubara::testing
