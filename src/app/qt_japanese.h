#pragma once

class QCoreApplication;
class QTranslator;

namespace nubara {

// Makes Qt's own dialogs (file dialogs, questions, Yes/No, the calendar)
// speak the interface's language: installs Qt's Japanese translation
// (qtbase_ja from Qt's translations folder) into `application`, which owns
// it, and makes Japanese the default locale, which names the calendar's days
// and months. Gives the translator, or null when the translation is not
// installed (Qt's own words then stay in English; the locale is set anyway).
QTranslator* useJapaneseForQt(QCoreApplication& application);

}  // namespace nubara
