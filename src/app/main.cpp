// nubara [FILE...]: the score keeper's program. Files given on the command
// line are opened as LOAD GAME opens them.

#include <QApplication>
#include <QStringList>
#include <string>
#include <vector>

#include "dialog_units.h"
#include "pictures.h"
#include "score_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setFont(nubara::uiFont());
  application.setWindowIcon(nubara::applicationIcon());
  // QApplication took its own options out of argv; the rest are file names.
  const std::vector<std::string> files =
      nubara::rawArguments(argc, argv, QApplication::arguments().mid(1));
  return nubara::CScoreApp().Run(files);
}
