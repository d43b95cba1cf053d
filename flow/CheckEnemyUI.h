#pragma once
// The enemy counter of the heads-up display: one icon per enemy (or per boss hit), marked from
// the last one toward the first as the kills come in. It also sets the level's coin reward.

#include <vector>

#include "flow/StageScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace flingblade {

class CheckEnemyUI : public engine::Component {
 public:
  // 0: the icon template for an enemy; 1: for a boss hit.
  std::vector<engine::Handle<engine::ui::Image>> image;
  std::vector<engine::Handle<engine::ui::Image>> images;
  engine::Handle<StageScreens> gameUIController;

  static constexpr int kCoinsPerEnemy = 5;
  static constexpr int kCoinsForBoss = 150;

  void CreateImage(int numOfEnemies, bool isBoss);
};

}  // namespace flingblade
