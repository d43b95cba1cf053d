/*
 * Saves a solved level as two files with a common stem and loads it back. WriteSolution puts the
 * figures and throws into one JSON object and the script into a file of one JSON value per line;
 * ReadSolution takes the same keys, with defaults for absent ones. Both report failure by
 * returning false with a message in error, so the key names and the stem must stay the same on
 * both sides.
 */
#include "tools/levels/SolutionFiles.h"

#include <filesystem>
#include <fstream>

namespace flingblade::levels {

namespace {

std::string Stem(const std::string& folder, int level) {
  return (std::filesystem::path(folder) / ("Level_" + std::to_string(level))).string();
}

}  // namespace

bool WriteSolution(const std::string& folder, const StoredSolution& solution, std::string& error) {
  const std::string stem = Stem(folder, solution.level);
  std::ofstream script(stem + ".jsonl");
  // dump() without an indent puts a value on one line and escapes line breaks inside strings,
  // which lets ReadSolution split the script with getline.
  for (const nlohmann::json& line : solution.script) script << line.dump() << "\n";
  nlohmann::json throws = nlohmann::json::array();
  for (const Throw& t : solution.throws) {
    throws.push_back({{"angle", t.angle}, {"length", t.length}, {"wait", t.wait}});
  }
  nlohmann::json written{{"level", solution.level},
                         {"seed", solution.seed},
                         {"start_frame", solution.startFrame},
                         {"win_frame", solution.winFrame},
                         {"runs", solution.runs},
                         {"throws", throws},
                         {"banked_off", solution.bankedOff}};
  // Left out at zero; ReadSolution's default of 0 restores the same value.
  if (solution.alsoSeeds > 0) written["also_seeds"] = solution.alsoSeeds;
  std::ofstream figures(stem + ".json");
  figures << written.dump(1) << "\n";
  if (!script || !figures) {
    error = stem + ": cannot write the solution";
    return false;
  }
  return true;
}

bool ReadSolution(const std::string& folder, int level, StoredSolution& solution,
                  std::string& error) {
  const std::string stem = Stem(folder, level);
  std::ifstream figuresIn(stem + ".json");
  // With exceptions turned off a parse error gives a discarded value, which is not an object, so
  // the test below catches broken text and an empty file alike.
  const nlohmann::json figures = nlohmann::json::parse(figuresIn, nullptr, false);
  if (!figuresIn || !figures.is_object()) {
    error = stem + ".json: missing or not JSON";
    return false;
  }
  solution.level = level;
  solution.seed = figures.value("seed", 1u);
  // value() takes its result type from the default, so 0LL is what keeps the frame number 64 bits
  // wide.
  solution.startFrame = figures.value("start_frame", 0LL);
  solution.winFrame = figures.value("win_frame", 0LL);
  solution.runs = figures.value("runs", 0);
  solution.throws.clear();
  for (const nlohmann::json& t : figures.value("throws", nlohmann::json::array())) {
    solution.throws.push_back(
        {t.value("angle", 0.0f), t.value("length", 0.0f), t.value("wait", 0)});
  }
  solution.bankedOff = figures.value("banked_off", std::vector<std::string>{});
  solution.alsoSeeds = figures.value("also_seeds", 0);
  std::ifstream scriptIn(stem + ".jsonl");
  if (!scriptIn) {
    error = stem + ".jsonl: missing";
    return false;
  }
  solution.script.clear();
  for (std::string line; std::getline(scriptIn, line);) {
    if (line.empty()) continue;
    nlohmann::json pointer = nlohmann::json::parse(line, nullptr, false);
    if (pointer.is_discarded()) {
      error = stem + ".jsonl: a line is not JSON";
      // By now the figures and the earlier script lines are already stored in solution, so a
      // caller can use it only after true.
      return false;
    }
    solution.script.push_back(std::move(pointer));
  }
  return true;
}

}  // namespace flingblade::levels
