#pragma once
// The level check: builds every level template through the game's own loader on a headless engine
// and reports what would break a level in play, each fault with its file and object.

#include <string>
#include <vector>

namespace flingblade::levels {

struct LevelFault {
  std::string file;    // the template, as the assets folder names it
  std::string object;  // the path of names from the level's root; empty for the whole file
  std::string message;
};

// What the level check needs of the game scene: how many levels it plays and its camera's view.
struct LevelFrame {
  int levelLimit = 0;
  float cameraSize = 0;     // half the view's height, in world units
  float bottomReserve = 0;  // screen rows below the play area, at the reference height
};

// Reads it from the game scene of the assets folder; false with what is missing in error.
bool ReadLevelFrame(const std::string& assetsDir, LevelFrame& frame, std::string& error);

class LevelCheck {
 public:
  explicit LevelCheck(std::string assetsDir);

  // Every template from Level_1 to the game scene's LevelLimit, and any beyond it. Call once per
  // process: the engine it builds keeps process-wide state.
  std::vector<LevelFault> CheckAll();

 private:
  void CheckLevel(int number, std::vector<LevelFault>& faults);

  std::string assetsDir_;
  LevelFrame frame_;
};

std::string Describe(const LevelFault& fault);

}  // namespace flingblade::levels
