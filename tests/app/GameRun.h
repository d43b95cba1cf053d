#pragma once
// Runs of the built game executable and the traces they write.

#include <cstdio>
#include <filesystem>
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

// The executable with these arguments, its output (and errors) and exit status; environment
// (such as "env -u DISPLAY") goes before the command.
inline RunResult RunGame(const std::string& arguments, const std::string& environment = "") {
  const std::string command =
      environment + " " + std::string(FLINGBLADE_BINARY_DIR) + "/game " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// An assets folder in folder that is the game's own with its StageLevel folder swapped for one
// holding only level (a test template) as Level_1; its path.
inline std::string AssetsWithLevel(const std::string& folder, const std::string& level) {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(FLINGBLADE_SOURCE_DIR) / "assets";
  const fs::path assets = fs::path(folder) / "assets";
  fs::create_directories(assets / "StageLevel");
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.path().filename() == "StageLevel") continue;
    fs::create_symlink(entry.path(), assets / entry.path().filename());
  }
  fs::copy_file(level, assets / "StageLevel" / "Level_1.json");
  return assets.string();
}

inline std::vector<nlohmann::json> ReadTrace(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace flingblade::testing
