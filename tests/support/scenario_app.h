// Playing a scenario script with the game app: the seed a script names, and the command that plays it.
#pragma once

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/background_writer.h"

namespace testing_support {

// The seed a script names on its "# seed:" line, as the README says; empty when it names none.
inline std::string ScriptSeed(const std::string& script) {
  std::ifstream in(script);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("# seed: ", 0) == 0) return line.substr(8);
  return "";
}

// The shell command that plays `script` headless on `dataDir` with the script's own seed, its log
// written to `log` at info level whatever the test runner asks, since checks read the info lines.
inline std::string HeadlessPlayCommand(const std::string& script, const std::string& dataDir, const std::string& log) {
  return "LARKFIELD_LOG=info " + std::string(LARKFIELD_APP) + " --headless --seed " + ScriptSeed(script) +
         " --data-dir " + dataDir + " --script " + script + " 2>" + log;
}

// Runs a command that plays the app on a data folder this process may have just seeded: the
// background writer's queued files land first, so the app never reads one half-renamed.
inline int RunApp(const std::string& command) {
  engine::BackgroundWriter::WaitAll();
  return std::system(command.c_str());
}

// How a run of the app that is to be killed at a file operation ended.
enum class KilledRun { Killed, Finished, Failed };

// Plays `script` headless on `dataDir` (with `seed` when given), killed by itself at its
// `operation`th file operation; its log goes to `dataDir`.log.
inline KilledRun RunKilledAtFileOp(const std::string& dataDir, const std::string& script, long operation,
                                   const std::string& seed = "") {
  const std::string command = "LARKFIELD_KILL_AT_FILE_OP=" + std::to_string(operation) + " exec " + LARKFIELD_APP +
                              " --headless" + (seed.empty() ? "" : " --seed " + seed) + " --data-dir " + dataDir +
                              " --script " + script + " >/dev/null 2>" + dataDir + ".log";
  const int status = RunApp(command);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return KilledRun::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? KilledRun::Finished : KilledRun::Failed;
}

// The end of that log, to say why a run failed.
inline std::string KilledRunLog(const std::string& dataDir) {
  std::ifstream in(dataDir + ".log");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
}

}  // namespace testing_support
