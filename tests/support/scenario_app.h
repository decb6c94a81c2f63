// Playing a scenario script with the game app: the seed a script names, and the command that plays it.
#pragma once

#include <fstream>
#include <string>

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

}  // namespace testing_support
