#pragma once
// Copies of the game's assets in which a test changes the first level, and the lookup of a
// level's child by name or prefab, for the level tools' tests.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace flingblade::testing {

// The game's assets with a copy of its StageLevel folder, in which edit changes the first level.
inline std::string AssetsWithEditedLevel(const std::string& folder,
                                         const std::function<void(nlohmann::json&)>& edit) {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(FLINGBLADE_SOURCE_DIR) / "assets";
  const fs::path assets = fs::path(folder) / "assets";
  fs::create_directories(assets);
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.path().filename() == "StageLevel") continue;
    fs::create_symlink(entry.path(), assets / entry.path().filename());
  }
  fs::copy(source / "StageLevel", assets / "StageLevel");
  const fs::path first = assets / "StageLevel" / "Level_1.json";
  nlohmann::json level = nlohmann::json::parse(std::ifstream(first));
  edit(level);
  std::ofstream(first) << level.dump(1);
  return assets.string();
}

inline nlohmann::json& Child(nlohmann::json& level, const std::string& nameOrPrefab) {
  for (nlohmann::json& child : level["children"]) {
    if (child.value("name", "") == nameOrPrefab || child.value("prefab", "") == nameOrPrefab) {
      return child;
    }
  }
  ADD_FAILURE() << "the first level has no child " << nameOrPrefab;
  static nlohmann::json none;
  return none;
}

}  // namespace flingblade::testing
