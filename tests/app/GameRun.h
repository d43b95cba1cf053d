#pragma once
// Runs of the built game executable and the traces they write.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace flingblade::testing {

struct RunResult {
  int status = -1;
  std::string output;
};

// The executable with these arguments, its output (and errors) and exit status.
inline RunResult RunGame(const std::string& arguments) {
  const std::string command = std::string(FLINGBLADE_BINARY_DIR) + "/game " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::vector<nlohmann::json> ReadTrace(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace flingblade::testing
