#pragma once
// The component at the root of every level template. When it starts, the scene's level referee
// counts the level's enemies. The hooks are there for level types that need them; none does yet.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace flingblade {

class GameControl;
class ShopItemData;

class SingleLevelController : public engine::Component {
 public:
  engine::Handle<GameControl> gameControl;

  void Start() override;

  virtual void SetUp() {}
  virtual void StartLevel() {}
  virtual void ResetLevel() {}
  virtual void ShowSingleFinishEffects() {}
  virtual void RefreshCharacterSkins() {}
  virtual void SetCharacterSkin(const ShopItemData&) {}
};

}  // namespace flingblade
