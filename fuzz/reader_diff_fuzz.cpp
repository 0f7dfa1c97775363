// The reader against its reference, the reader as it stood before it was
// rewritten for speed: on every input both give the same record, the same
// result and the same diagnostics (line, reason, dropsContent), with and
// without a diagnostics list, and into a record that held the game before
// and was reset, as a batch reads its games.
//
// Each input is read twice: as it is, and with its lines' first bytes 0x01
// to 0x0F turned into the format's keywords, so that the fuzzer reaches deep
// into every kind of line without having to find the keywords first.

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamefile/game_file_reader.h"
#include "gamefile/reader/reused_rows.h"
#include "reference/keyword_lines.h"
#include "reference/reference_reader.h"
#include "reference/same_record.h"

namespace {

void compare(std::string_view bytes) {
  nubara::reference::SameRecord same;
  nubara::GameRecord game;
  nubara::GameRecord expected;
  nubara::Diagnostics diagnostics;
  nubara::reference::ReferenceDiagnostics expectedDiagnostics;
  const bool complete = nubara::parse(bytes, game, &diagnostics);
  const bool expectedComplete = nubara::reference::parse(bytes, expected, &expectedDiagnostics);
  same.same("result", complete, expectedComplete);
  same.check(game, expected);
  same.check(diagnostics, expectedDiagnostics);

  nubara::GameRecord quiet;
  same.same("result without diagnostics", nubara::parse(bytes, quiet), expectedComplete);
  same.check(quiet, expected);

  // The record and the play rows of the input before, as a batch reuses them.
  static nubara::GameRecord reused;
  static std::vector<nubara::PlayRecord> rows;
  rows = std::move(reused.plays);
  nubara::resetGameRecord(reused);
  nubara::Diagnostics reusedDiagnostics;
  same.same("result into a reset record",
            nubara::reader::parseIntoRows(bytes, reused, &reusedDiagnostics, rows),
            expectedComplete);
  same.check(reused, expected);
  same.check(reusedDiagnostics, expectedDiagnostics);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  compare(bytes);
  compare(nubara::reference::withKeywords(bytes));
  return 0;
}
