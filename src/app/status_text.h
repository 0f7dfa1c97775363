#pragma once

// The windows' words for a failure: the core's Status as a Japanese
// message. nubara-report and `nubara --pdf` print Status::message() in
// English instead.

#include <QString>

#include "common/status.h"

namespace nubara {

// The whole message of `status`, in Japanese, with its file named as the
// platform's path bytes decode: "「/x/y.txt」に書き込めません：ディスクに空きがありません。"
// Empty for an ok status. A message of its own (StatusReason::Text) stands
// as it is.
QString statusText(const Status& status);

// The program's own Japanese text of the errno `error` for the reasons a
// user meets (no such file, no permission, a folder, a full disk, ...);
// for the rest the system's text in the C locale, never another language.
QString systemErrorText(int error);

// Whether systemErrorText(error) is one of the program's own texts.
bool hasOwnErrorText(int error);

}  // namespace nubara
