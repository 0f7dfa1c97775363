#pragma once

#include <QWidget>
#include <optional>

#include "session/game_time.h"

class QCheckBox;
class QDateTimeEdit;

namespace nubara {

// A date or time field with a check box in front that says whether the
// field holds a value (clearing it greys the field), as the game time is
// picked with.
class TimePicker : public QWidget {
  Q_OBJECT

 public:
  enum class Mode { Date, Time };

  // Object names: the picker `name`, its parts "check" and "edit".
  TimePicker(Mode mode, const QString& name, QWidget* parent);

  // Shows `moment` and ticks the check box.
  void setValue(const LocalDateTime& moment);

  // The picked date / time of day; nullopt when the check box is cleared.
  std::optional<CalendarDate> date() const;
  std::optional<TimeOfDay> time() const;

  QCheckBox* checkBox() const { return check_; }
  QDateTimeEdit* edit() const { return edit_; }

 private:
  QCheckBox* check_;
  QDateTimeEdit* edit_;
};

}  // namespace nubara
