#pragma once

// The official box score as text in columns: a CP932 byte of its text is one
// column, so a full-width character takes two, whatever the font's own
// widths. Drawn on a printed page and in the 公式記録 window alike.

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace nubara {

class CScoreViewDlg;

// The box score text of the window's game, under the rules its 公式記録
// window has chosen (NPB while it has none); empty before a game is loaded.
QString boxPageText(const CScoreViewDlg& window);

// The columns `line` takes: one for ASCII and half-width katakana, two for
// any other character.
int textColumns(const QString& line);

// Lines drawn one below the other from (0, 0), each character at its column
// of `columnWidth` (the font's width of a digit when 0).
struct ColumnText {
  QStringList lines;
  QFont font;

  // The size the lines take with `font` on `device` (may be null: the screen).
  QSize size(const QPaintDevice* device) const;
  void draw(QPainter& painter) const;
};

// Draws `text` on the painter's device from its top-left corner, in a
// fixed-width font sized so that the widest line fits the device's width
// and every line its height.
void drawBoxPage(QPainter& painter, const QString& text);

}  // namespace nubara
