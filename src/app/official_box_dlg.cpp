/*
 * Shows the box score of the session's game as fixed-width text in a scroll area. ShowBox builds
 * the score under the chosen rules, has it written as CP932 bytes, and decodes these for the view,
 * which splits them into lines and sizes itself to fit. The constructor leaves the view empty: the
 * text appears when ShowBox is called or another rule set is chosen.
 */
#include "official_box_dlg.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "box/box_text.h"
#include "box_page.h"
#include "ui_text.h"

namespace nubara {

// The box's lines in their columns, as large as they are: the scroll area
// around it moves over them.
class BoxTextView : public QWidget {
 public:
  explicit BoxTextView(QWidget* parent) : QWidget(parent) {
    columns_.font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
  }

  void setText(const QString& text) {
    text_ = text;
    columns_.lines = text.split(QLatin1Char('\n'));
    // The 16 pixels are the margin of 8 on each side that paintEvent's translate leaves: columns
    // of 600 by 400 make a view of 616 by 416.
    resize(columns_.size(nullptr) + QSize(16, 16));
    update();
  }
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.translate(8, 8);
    painter.setPen(Qt::black);
    columns_.draw(painter);
  }

 private:
  QString text_;
  ColumnText columns_;
};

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
  scroll_ = new QScrollArea(this);
  view_ = new BoxTextView(scroll_);
  scroll_->setWidget(view_);
  layout->addWidget(scroll_);
  resize(960, 720);
  // Connected last, because adding the first item already changes the current index and would call
  // ShowBox before the view exists.
  connect(rules_, &QComboBox::currentIndexChanged, this, &COfficialBoxDlg::ShowBox);
}

box::RuleSet COfficialBoxDlg::ruleSet() const {
  // Depends on the order in which the constructor adds the items: index 1 is MLB, and all else
  // counts as NPB.
  return rules_->currentIndex() == 1 ? box::RuleSet::Mlb : box::RuleSet::Npb;
}

QString COfficialBoxDlg::text() const { return view_->text(); }

void COfficialBoxDlg::ShowBox() {
  // Without a game the text shown before stays.
  if (!session_.hasGame()) return;
  const GameRecord& game = session_.game();
  std::string bytes;
  box::appendBoxText(game, box::buildBoxScore(game, ruleSet()), bytes);
  // The scroll area keeps its place while the text is replaced.
  view_->setText(fromCp932(bytes));
}

}  // namespace nubara
