#pragma once

class QCoreApplication;
class QFileDialog;
class QTranslator;

namespace nubara {

// Makes Qt's own dialogs (file dialogs, questions, Yes/No, the calendar,
// the print dialog) speak the interface's language: installs Qt's Japanese
// translation (qtbase_ja from Qt's translations folder) into `application`,
// which owns it, with the program's own Japanese for the few words of the
// print and file dialogs that Qt's translation leaves in English ("Pages",
// the double-sided choices, "Folder"), and makes Japanese the default
// locale, which names the calendar's days and months. Gives Qt's translator
// (deleting it removes both), or null when Qt's translation is not installed
// (Qt's own words then stay in English; the program's few words and the
// locale are set anyway).
QTranslator* useJapaneseForQt(QCoreApplication& application);

// Gives a file dialog of Qt's own the room its Japanese texts need: a wider
// default size (within the screen), a side bar as wide as its entries, and
// columns as wide as the names, types and dates of each folder shown. A
// dialog of the platform's own is left as it is.
void fitFileDialog(QFileDialog& dialog);

}  // namespace nubara
