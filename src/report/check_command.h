#pragma once

// `nubara-report check FILE...`: what the reader skipped or clipped in each
// game file, and every place where the game read contradicts itself, for a
// person or a script to read.

namespace nubara::report {

// Runs `check` on the arguments after the command name. Every FILE is read on
// its own, as LOAD GAME reads one file; each diagnostic goes to standard
// output as "FILE:LINE: reason", then each finding of the review as
// "FILE:LINE: play N (3回表 5番): reason" (a roster finding names its MEM
// line), one per line, or all of them as one JSON list with --format json.
// A file that cannot be read or holds no game is told on standard error.
// Returns the exit status: 0 when nothing was found or only warnings, 1 when
// a diagnostic, an error finding (or with --strict a warning) was found, a
// file could not be read or output failed, 2 on a usage error. --jobs N
// reviews N files at once; the output keeps the order of the files.
int runCheck(int argc, char** argv);

}  // namespace nubara::report
