// nubara [FILE...]: the score keeper's program. Files given on the command
// line are opened as LOAD GAME opens them.

#include <QApplication>
#include <QStringList>
#include <string>
#include <vector>

#include "dialog_units.h"
#include "pictures.h"
#include "qt_japanese.h"
#include "score_app.h"
#include "ui_text.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setFont(nubara::uiFont());
  nubara::useJapaneseForQt(application);
  application.setWindowIcon(nubara::applicationIcon());
  std::vector<std::string> files;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) files.push_back(nubara::toPath(arguments[i]));
  return nubara::CScoreApp().Run(files);
}
