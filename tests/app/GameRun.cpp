/*
 * Runs the game through a shell, collecting its output until the pipe closes, and parses trace
 * files line by line. RunGame returns only after the process has ended, so its trace can be read
 * next.
 */
#include "tests/app/GameRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

namespace flingblade::testing {

RunResult RunGame(const std::string& arguments) {
  const std::string command = std::string(FLINGBLADE_BINARY_DIR) + "/game " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<nlohmann::json> ReadTrace(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  // A file that cannot be opened gives no lines; malformed JSON throws.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace flingblade::testing
