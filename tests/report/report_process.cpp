/*
 * Runs the report binary through a shell. Input and standard error go through scratch files, so
 * standard output is the only pipe to drain.
 */
#include "report_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "io/file_io.h"

namespace nubara::test {
namespace {

std::string quote(const std::string& arg) {
  std::string quoted = "'";
  // A quote inside single quotes must close them, add an escaped one and reopen: a'b becomes
  // 'a'\''b'.
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string scratchPath(const char* what) {
  static int counter = 0;
  // The process id separates test processes running at once, the counter the calls within one.
  return (std::filesystem::temp_directory_path() /
          ("nubara-report-" + std::string(what) + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter++)))
      .string();
}

}  // namespace

ReportRun runReport(const std::vector<std::string>& args, const std::string& input,
                    const std::string& shell) {
  const std::string inPath = scratchPath("in");
  const std::string errPath = scratchPath("err");
  ReportRun run;
  if (!writeFileAtomically(inPath, input).ok()) return run;
  // The prefix stays unquoted to work as shell syntax, so it must end with its own separator.
  std::string command = shell + quote(NUBARA_REPORT_BIN);
  for (const std::string& arg : args) command += " " + quote(arg);
  command += " <" + quote(inPath) + " 2>" + quote(errPath);
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    // Waits for the shell to end before the error file is read.
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  readFile(errPath, run.err);
  std::filesystem::remove(inPath);
  std::filesystem::remove(errPath);
  return run;
}

}  // namespace nubara::test
