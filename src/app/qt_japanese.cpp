#include "qt_japanese.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QTranslator>
#include <QTreeView>
#include <cstring>

namespace nubara {
namespace {

// Qt's words that its Japanese translation (Qt 6.4) leaves in English.
struct Supplement {
  const char* context;
  const char* source;
  const char* japanese;
};

constexpr Supplement kSupplements[] = {
    {"QPrintSettingsOutput", "Pages", "ページ指定"},
    {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
    {"QPrintSettingsOutput", "Off", "オフ"},
    {"QPrintSettingsOutput", "Long side binding", "長辺とじ"},
    {"QPrintSettingsOutput", "Short side binding", "短辺とじ"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
     "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "ページまたは範囲をカンマで区切って指定します。範囲は二つの数をハイフンでつなぎます。"
     "例: 3,5-7,9 は 3、5、6、7、9 ページを印刷します。"},
    {"QAbstractFileIconProvider", "Folder", "フォルダ"},
    {"QAbstractFileIconProvider", "Drive", "ドライブ"},
};

// Installed after Qt's translation, so it is asked first; it answers only
// for its own few words and leaves every other to Qt's.
class SupplementTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* source, const char*, int) const override {
    if (context == nullptr || source == nullptr) return {};
    for (const Supplement& entry : kSupplements) {
      if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.source, source) == 0)
        return QString::fromUtf8(entry.japanese);
    }
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

QTranslator* useJapaneseForQt(QCoreApplication& application) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  auto* translator = new QTranslator(&application);
  const bool loaded = translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                      QCoreApplication::installTranslator(translator);
  // A child of Qt's translator, so that removing that one removes both.
  QObject* supplementOwner = loaded ? static_cast<QObject*>(translator) : &application;
  QCoreApplication::installTranslator(new SupplementTranslator(supplementOwner));
  if (!loaded) {
    delete translator;
    return nullptr;
  }
  return translator;
}

void fitFileDialog(QFileDialog& dialog) {
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (tree == nullptr || sidebar == nullptr || splitter == nullptr || model == nullptr) return;

  // About half again as wide as Qt makes it, within the screen.
  QSize size = dialog.sizeHint().expandedTo(QSize(900, 520));
  if (const QScreen* screen = dialog.screen()) {
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  dialog.resize(size);
  const int sidebarWidth = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() + 16;
  splitter->setSizes({sidebarWidth, size.width() - sidebarWidth});
  // Each folder's names, sizes, types and dates once it is read; the user
  // can still drag the columns afterwards.
  QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, [tree, model] {
    for (int column = 0; column < model->columnCount(); ++column)
      tree->resizeColumnToContents(column);
  });
}

}  // namespace nubara
