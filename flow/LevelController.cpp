/*
 * A level is brought in by two steps: LoadLevel settles the number and loads a template, then
 * SetUpLevel places the copy. A level already under the loader is kept unless a change is forced;
 * LoadedLevel then stays empty and SetUpLevel does nothing. loadedTemplateNumber carries the
 * cycled number from the first step to the second, while CurrentLevel holds the uncycled one.
 */
#include "flow/LevelController.h"

#include <filesystem>

#include "flow/SingleLevelController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace flingblade {

// Reads the piece between the first underscore and the next one, if any, so "Level_12_b" also
// gives 12. On failure number is left as it was.
bool LevelController::ReadLevelNumber(const std::string& name, int& number) {
  const size_t first = name.find('_');
  if (first == std::string::npos) return false;
  const size_t second = name.find('_', first + 1);
  const std::string piece =
      name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  // At most nine digits keeps the value within an int, so std::stoi cannot throw here.
  if (piece.empty() || piece.size() > 9 ||
      piece.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  number = std::stoi(piece);
  return true;
}

int LevelController::TemplateNumber(int level, int levelLimit) {
  if (levelLimit <= 0) {
    engine::Log::Error("LevelLimit is {}; it must be at least 1, so 1 is used", levelLimit);
    levelLimit = 1;
  }
  // The remainder takes the sign of level, so zero and negatives are folded back into
  // 1..levelLimit: with 30, level 60 leaves 0 and gives 30, level -1 leaves -1 and gives 29.
  const int k = level % levelLimit;
  return k <= 0 ? (k == 0 ? levelLimit : k + levelLimit) : k;
}

int LevelController::LoadLevel(int level, int levelLimit, bool forcedChange) {
  Level = engine::Handle<SingleLevelController>(
      Owner().GetComponentInChildren<SingleLevelController>());
  if (Level) {
    if (!forcedChange) {
      LoadedLevel.reset();
      int number = 0;
      if (!ReadLevelNumber(Level->Owner().Name(), number)) {
        engine::Log::Warning(
            "the level '{}' under the loader is not named Level_<number>; it plays as "
            "level {}",
            Level->Owner().Name(), level);
        number = level;
      }
      CurrentLevel = number;
      return number;
    }
    engine::Destroy(&Level->Owner());
    // Cleared at once, because SetUpLevel places nothing while Level is set.
    Level.Reset();
  }
  loadedTemplateNumber = TemplateNumber(level, levelLimit);
  const std::string path = templateFolder + levelPrefix + std::to_string(loadedTemplateNumber);
  std::string error;
  LoadedLevel = engine::Resources::Load<engine::Template>(path, &error);
  // A failed load still records and returns the number; SetUpLevel then finds no template and
  // returns.
  if (!LoadedLevel) engine::Log::Error("level {} cannot be loaded: {}", level, error);
  CurrentLevel = level;
  return level;
}

void LevelController::SetUpLevel() {
  if (!LoadedLevel || Level) return;
  engine::SceneObject* copy = engine::Instantiate(*LoadedLevel, &GetTransform());
  if (!copy) return;
  // The copy keeps its template's name, so its number can always be read back from it.
  copy->SetName(levelPrefix + std::to_string(loadedTemplateNumber));
  Level = engine::Handle<SingleLevelController>(copy->GetComponent<SingleLevelController>());
  if (!Level) {
    engine::Log::Error("{}: the root of a level template needs a SingleLevelController",
                       LoadedLevel->File());
  }
}

int LevelController::GetLevelsCount() const {
  int count = 0;
  std::error_code ec;
  const std::filesystem::path folder =
      std::filesystem::path(engine::Resources::AssetsDir()) / templateFolder;
  // With ec given, a folder that cannot be opened yields an empty range and a count of 0 instead
  // of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    int number = 0;
    if (entry.path().extension() == ".json" &&
        ReadLevelNumber(entry.path().stem().string(), number)) {
      ++count;
    }
  }
  return count;
}

}  // namespace flingblade
