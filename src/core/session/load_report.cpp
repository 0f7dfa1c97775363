/*
 * Formats a diagnostic's path, line number and reason as one line.
 */
#include "session/load_report.h"

namespace nubara {

std::string diagnosticLine(const std::string& path, const Diagnostic& diagnostic) {
  return path + ":" + std::to_string(diagnostic.line) + ": " + diagnostic.reason;
}

}  // namespace nubara
