/*
 * Sets the default locale first, then loads and installs the translation found in Qt's own
 * translations folder, giving null when either step fails.
 */
#include "qt_japanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace nubara {

QTranslator* useJapaneseForQt(QCoreApplication& application) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  auto* translator = new QTranslator(&application);
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // Deleting the translator also takes it off the application's child list, so a failure leaves
    // only the locale changed.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace nubara
