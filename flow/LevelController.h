#pragma once
// The level loader: turns a level number into a template of StageLevel/Level_k, cycling over the
// templates, and places a copy of it under its own object.

#include <memory>
#include <string>
#include <vector>

#include "flow/Singleton.h"
#include "platform/core/Template.h"

namespace flingblade {

class SingleLevelController;

class LevelController : public Singleton<LevelController> {
 public:
  std::string templateFolder = "StageLevel/";
  std::string basePath = "Base/";
  std::string levelsPath = "assets/StageLevel/";
  static inline const std::string levelPrefix = "Level_";
  std::vector<engine::Handle<SingleLevelController>> ListLevels;
  int CurrentLevel = 0;
  // The template to place; empty when a level is already present under the loader.
  std::shared_ptr<engine::Template> LoadedLevel;
  // The template number of LoadedLevel: the placed copy is named after it.
  int loadedTemplateNumber = 0;
  engine::Handle<SingleLevelController> Level;

  // Settles which level is played and returns its number.
  int LoadLevel(int level, int levelLimit, bool forcedChange);
  void SetUpLevel();
  int GetLevelsCount() const;

  // "Level_12" reads 12; anything else reads nothing.
  static bool ReadLevelNumber(const std::string& name, int& number);
  // Level numbers cycle over the templates: with 30, level 31 uses template 1.
  static int TemplateNumber(int level, int levelLimit);
};

}  // namespace flingblade
