/*
 * Combines a check box with a date or time editor and turns the pair into an optional value. The
 * mode given at construction decides which editor is created, and both kinds are then handled
 * through their common base class. The check box drives the editor's enabled state by signal, and
 * the getters consult it before they read the field.
 */
#include "time_picker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLocale>
#include <QTimeEdit>

namespace nubara {
namespace {

QDate toQDate(const CalendarDate& date) { return QDate(date.year, date.month, date.day); }

// The short date format of the Japanese locale ("yyyy/MM/dd"), as the
// program speaks Japanese; the year in full, as the pickers span 1970-2038.
QString shortDateFormat() {
  QString format = QLocale(QLocale::Japanese, QLocale::Japan).dateFormat(QLocale::ShortFormat);
  // The replacement works on each pair, so a format that already has "yyyy" would end up with
  // eight letters without this test.
  if (!format.contains(QLatin1String("yyyy")))
    format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return format;
}

}  // namespace

TimePicker::TimePicker(Mode mode, const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  check_ = new QCheckBox(this);
  check_->setObjectName(QStringLiteral("check"));
  check_->setChecked(true);
  if (mode == Mode::Date) {
    auto* edit = new QDateEdit(this);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(shortDateFormat());
    edit->setDateRange(toQDate(earliestPickableDate()), toQDate(latestPickableDate()));
    edit_ = edit;
  } else {
    auto* edit = new QTimeEdit(this);
    edit->setDisplayFormat(QStringLiteral("H:mm:ss"));
    edit_ = edit;
  }
  edit_->setObjectName(QStringLiteral("edit"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(check_);
  layout->addWidget(edit_, 1);
  // Connected after the box was ticked, so that first tick sends nothing here; the editor is
  // enabled from the start anyway.
  connect(check_, &QCheckBox::toggled, edit_, &QWidget::setEnabled);
  setFocusProxy(edit_);
}

void TimePicker::setValue(const LocalDateTime& moment) {
  // A time field keeps a day of its own: give each field only its part.
  if (qobject_cast<QTimeEdit*>(edit_) != nullptr) {
    edit_->setTime(QTime(moment.time.hour, moment.time.minute, moment.time.second));
  } else {
    edit_->setDate(toQDate(moment.date));
  }
  // Ticking a cleared box also enables the editor again through the toggled signal.
  check_->setChecked(true);
}

// The mode is not checked: on a time picker this gives the day its editor holds internally, not
// nullopt, so callers must ask the picker of the right kind.
std::optional<CalendarDate> TimePicker::date() const {
  if (!check_->isChecked()) return std::nullopt;
  const QDate date = edit_->date();
  return CalendarDate{date.year(), date.month(), date.day()};
}

std::optional<TimeOfDay> TimePicker::time() const {
  if (!check_->isChecked()) return std::nullopt;
  const QTime time = edit_->time();
  return TimeOfDay{time.hour(), time.minute(), time.second()};
}

}  // namespace nubara
