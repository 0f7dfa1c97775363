#pragma once

// `nubara-report check FILE...`: what the reader skipped or clipped in each
// game file, for a person or a script to read.

namespace nubara::report {

// Runs `check` on the arguments after the command name. Every FILE is read on
// its own, as LOAD GAME reads one file; each diagnostic goes to standard
// output as "FILE:LINE: reason", one per line. A file that cannot be read or
// holds no game is told on standard error. Returns the exit status: 0 when
// nothing was found, 1 when something was (or output failed), 2 on a usage
// error.
int runCheck(int argc, char** argv);

}  // namespace nubara::report
