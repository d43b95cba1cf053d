#pragma once
// Runs of the game executable built beside the tests, and the run traces they write.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace flingblade::testing {

struct RunResult {
  int status = -1;
  std::string output;  // standard output and error together
};

// The game with these command-line arguments, to its end.
RunResult RunGame(const std::string& arguments);

// One JSON object per line of a trace file.
std::vector<nlohmann::json> ReadTrace(const std::string& path);

}  // namespace flingblade::testing
