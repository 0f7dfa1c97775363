#pragma once

// The windows show the model's CP932 texts as Qt strings and hand typed
// texts back as CP932; file paths are the platform's bytes.

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

#include "text/cp932.h"
#include "text/shown_text.h"

namespace nubara {

inline QString fromCp932(std::string_view cp932) {
  return QString::fromStdString(cp932ToUtf8(cp932));
}

// A model text as a widget shows it: a text of megabytes is cut to its
// first few hundred characters (see shown_text.h); the game keeps it whole.
inline QString shownFromCp932(std::string_view cp932) {
  return fromCp932(shownText(cp932, TextEncoding::Cp932));
}

inline std::string toCp932(const QString& text) { return utf8ToCp932(text.toStdString()); }

inline std::string toPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

inline QString fromPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

// The object name of a control: its id, so tests and tools find it.
inline QString controlName(int id) { return QString::number(id); }

}  // namespace nubara
