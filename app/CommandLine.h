#pragma once
// The options of the `game` executable (the README lists them).

#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace flingblade {

struct Options {
  std::string dataDir;    // empty: the user's data folder for the app
  std::string assetsDir;  // empty: found beside the executable or in the working folder
  bool headless = false;
  bool buildFrames = false;  // headless: every frame built as a window builds it, none drawn
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string scene = "Splash";
  std::optional<int> level;
  bool testing = false;
  unsigned seed = 0;
  glm::ivec2 size{1080, 1920};  // headless; a window fits the display unless a size is given
  bool sizeGiven = false;
  std::string input;
  std::string record;
  std::optional<unsigned> monkey;  // seed of the random touches, when the monkey plays
  std::string trace;
  std::string screenshot;
  // Not an option: the number format of a recorded run, which its replay writes in too.
  std::string culture;
};

struct ParseResult {
  // -1: go on and run; otherwise exit at once with this status (0 after --help, 2 on an error).
  int exitCode = -1;
  std::string message;  // the help text or the usage error
};

ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options);

}  // namespace flingblade
