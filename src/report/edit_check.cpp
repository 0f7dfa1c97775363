/*
 * Reviews the session's game as it stands and turns the first error finding into a failed Status
 * that names its place.
 */
#include "edit_check.h"

#include <string>

#include "review/game_review.h"

namespace nubara::report {

Status runCheckLine(EditContext& context, std::string_view arguments) {
  if (Status status = noArguments(arguments); !status.ok()) return status;
  const GameRecord& game = context.session.game();
  const Findings findings = reviewGame(game);
  const int32_t errors = errorCount(findings);
  if (errors == 0) return Status::Ok();
  // The count is already known, so this only looks for the first error; warnings listed before it
  // are passed over.
  for (const Finding& finding : findings) {
    if (finding.severity() != Severity::Error) continue;
    return Status::Error("the game has " + std::to_string(errors) +
                         (errors == 1 ? " error" : " errors") + "; " + findingPlace(game, finding) +
                         ": " + findingText(finding));
  }
  return Status::Ok();
}

}  // namespace nubara::report
