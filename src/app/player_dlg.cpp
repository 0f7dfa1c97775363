/*
 * Lets the user edit four texts of a player in a small fixed-size dialog that can be filled and
 * run again. The table kFields drives the labels, the edits and the lookup in field(). setTexts
 * puts the texts in and remembers them in filled_; typing in the digit fields passes through
 * DigitsValidator, and accept() has the edited texts judged together with filled_ before it lets
 * the dialog close.
 */
#include "player_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <string_view>

#include "dialog_units.h"
#include "ui_text.h"
#include "user_dialogs.h"

namespace nubara {
namespace {

constexpr int kOrderId = 1071;
constexpr int kPositionId = 1072;
constexpr int kNameId = 1073;
constexpr int kNumberId = 1074;

// A digits-only edit with a character limit, as a person meets it: the
// core's digitsFieldTakes says which changes it takes. A filled text is not
// checked, so one longer than the limit (a number of 1000 or more from the
// file) stays until it is shortened.
class DigitsValidator : public QValidator {
 public:
  DigitsValidator(int limit, QLineEdit* edit) : QValidator(edit), limit_(limit) {
    // setText signals too, so taken_ follows a filled text as well as typing. The edit signals
    // only after it has validated, so in validate() taken_ is still the text before the change.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { taken_ = text; });
  }

  State validate(QString& input, int&) const override {
    // A refused change is Invalid, not Intermediate, because QLineEdit lets Intermediate text
    // stand.
    return digitsFieldTakes(utf16(taken_), utf16(input), limit_) ? Acceptable : Invalid;
  }

 private:
  // The view points into the QString's own storage, so it holds only while that string lives
  // unchanged.
  static std::u16string_view utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
  }

  int limit_;
  QString taken_;  // the text the edit holds before the change
};

struct FieldLayout {
  int id;
  PlayerTextField field;
  const char* label;
  int labelY, labelWidth;
  int y, width;
};

// The template's fields in template order, with their labels (dialog units).
constexpr FieldLayout kFields[] = {
    {kOrderId, PlayerTextField::Order, "打順", 13, 15, 10, 28},
    {kPositionId, PlayerTextField::Position, "守備位置", 33, 28, 30, 28},
    {kNameId, PlayerTextField::Name, "名前", 53, 15, 50, 40},
    {kNumberId, PlayerTextField::Number, "背番号", 73, 22, 70, 28},
};

}  // namespace

CPlayerDlg::CPlayerDlg(UserDialogs& dialogs, QWidget* owner) : QDialog(owner), dialogs_(dialogs) {
  setFont(uiFont());
  const DialogUnits units(font());
  setWindowTitle(QStringLiteral("選手設定"));
  setFixedSize(units.size(189, 95));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(controlName(1));
  ok->setGeometry(units.rect(132, 44, 50, 14));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName(controlName(2));
  cancel->setGeometry(units.rect(132, 74, 50, 14));
  connect(ok, &QPushButton::clicked, this, &CPlayerDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CPlayerDlg::reject);

  for (const FieldLayout& layout : kFields) {
    auto* label = new QLabel(QString::fromUtf8(layout.label), this);
    label->setObjectName(controlName(-1));
    label->setGeometry(units.rect(9, layout.labelY, layout.labelWidth, 8));
  }
  // The tab order becomes OK, cancel, then the four edits in table order, each linked to the one
  // before.
  QWidget* previous = cancel;
  setTabOrder(ok, cancel);
  for (const FieldLayout& layout : kFields) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(controlName(layout.id));
    edit->setGeometry(units.rect(65, layout.y, layout.width, 14));
    // The name gets no validator, so nothing limits it while it is typed.
    if (layout.field != PlayerTextField::Name)
      edit->setValidator(new DigitsValidator(textLimit(layout.field), edit));
    setTabOrder(previous, edit);
    previous = edit;
  }
}

// A field without a row in kFields gives null, so each field the callers ask for needs its row
// there.
QLineEdit* CPlayerDlg::field(PlayerTextField which) const {
  for (const FieldLayout& layout : kFields)
    if (layout.field == which)
      return findChild<QLineEdit*>(controlName(layout.id), Qt::FindDirectChildrenOnly);
  return nullptr;
}

void CPlayerDlg::setTexts(const PlayerTexts& texts) {
  // Kept so that accept() can pass the texts as filled along with the texts as edited.
  filled_ = texts;
  // Clears an Accepted left from an earlier run.
  setResult(QDialog::Rejected);
  // setText does not go through the validator: a filled text stays whole.
  field(PlayerTextField::Order)->setText(QString::fromStdString(texts.order));
  field(PlayerTextField::Position)->setText(QString::fromStdString(texts.position));
  field(PlayerTextField::Name)->setText(QString::fromStdString(texts.name));
  field(PlayerTextField::Number)->setText(QString::fromStdString(texts.number));
}

// The texts go out in UTF-8, the encoding setTexts reads.
PlayerTexts CPlayerDlg::texts() const {
  return PlayerTexts{field(PlayerTextField::Order)->text().toStdString(),
                     field(PlayerTextField::Position)->text().toStdString(),
                     field(PlayerTextField::Name)->text().toStdString(),
                     field(PlayerTextField::Number)->text().toStdString()};
}

void CPlayerDlg::accept() {
  if (const auto refusal = refusePlayerTexts(filled_, texts())) {
    dialogs_.showFailure(this, fromCp932(refusal->message.what),
                         fromCp932(refusal->message.detail));
    // The refused text is focused and selected, so the next typing replaces it.
    QLineEdit* edit = field(refusal->field);
    edit->setFocus();
    edit->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace nubara
