#pragma once

namespace flingblade {

// The group of screens the screens controller shows.
enum class StageScreen { None = 0, Home = 1, InGame = 2, LevelSelector = 3 };

}  // namespace flingblade
