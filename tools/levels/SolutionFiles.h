#pragma once
// The stored solutions: per level a pointer script Level_N.jsonl (the --input format, for a run
// of `game --headless --testing --seed S --level N` from a fresh data folder) and Level_N.json
// beside it with the solver's figures, the throws and the walls its strikes banked off.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levels/LevelSolver.h"

namespace flingblade::levels {

struct StoredSolution {
  int level = 0;
  unsigned seed = 1;
  long long startFrame = 0;
  long long winFrame = 0;
  int runs = 0;
  std::vector<Throw> throws;
  std::vector<nlohmann::json> script;
  std::vector<std::string> bankedOff;
  int alsoSeeds = 0;  // seeds after seed under which the win was also required (level_solve)
};

bool WriteSolution(const std::string& folder, const StoredSolution& solution, std::string& error);
bool ReadSolution(const std::string& folder, int level, StoredSolution& solution,
                  std::string& error);

}  // namespace flingblade::levels
