#include "official_box_dlg.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "box/box_text.h"
#include "ui_text.h"

namespace nubara {

COfficialBoxDlg::COfficialBoxDlg(const GameSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("officialBox"));
  setWindowTitle(QStringLiteral("公式記録"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  rules_ = new QComboBox(this);
  rules_->setObjectName(QStringLiteral("officialBoxRules"));
  rules_->addItem(QStringLiteral("NPB (ホールドあり)"));
  rules_->addItem(QStringLiteral("MLB"));
  layout->addWidget(rules_, 0, Qt::AlignLeft);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("officialBoxText"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(text_);
  resize(960, 720);
  connect(rules_, &QComboBox::currentIndexChanged, this, &COfficialBoxDlg::ShowBox);
}

box::RuleSet COfficialBoxDlg::ruleSet() const {
  return rules_->currentIndex() == 1 ? box::RuleSet::Mlb : box::RuleSet::Npb;
}

void COfficialBoxDlg::ShowBox() {
  if (!session_.hasGame()) return;
  const GameRecord& game = session_.game();
  std::string bytes;
  box::appendBoxText(game, box::buildBoxScore(game, ruleSet()), bytes);
  const int vertical = text_->verticalScrollBar()->value();
  const int horizontal = text_->horizontalScrollBar()->value();
  text_->setPlainText(fromCp932(bytes));
  text_->verticalScrollBar()->setValue(vertical);
  text_->horizontalScrollBar()->setValue(horizontal);
}

}  // namespace nubara
