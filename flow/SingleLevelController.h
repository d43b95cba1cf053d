#pragma once
// The component at the root of every level template. When it starts, the scene's level referee
// counts the level's enemies. The hooks are there for level types that need them; none does yet.
//
// It also ends a level that could otherwise never end: once the thrown weapon (tagged "Weapon")
// or the player's body (the first object tagged "Player" with a rigid body, its root bone) falls
// fallMargin below the lowest level geometry (static colliders on layers 6 and 7 of the level),
// the level is lost through the referee.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace flingblade {

class GameControl;
class ShopItemData;

class SingleLevelController : public engine::Component {
 public:
  engine::Handle<GameControl> gameControl;
  float fallMargin = 6.0f;

  void Start() override;
  void Update() override;

  virtual void SetUp() {}
  virtual void StartLevel() {}
  virtual void ResetLevel() {}
  virtual void ShowSingleFinishEffects() {}
  virtual void RefreshCharacterSkins() {}
  virtual void SetCharacterSkin(const ShopItemData&) {}

  // Below this height the weapon or the body has left the level; none without level geometry.
  bool FallLine(float& y);

 private:
  bool Fallen(const engine::Handle<engine::SceneObject>& object, float line) const;
  engine::Handle<engine::SceneObject> weapon_;
  engine::Handle<engine::SceneObject> body_;
  bool measured_ = false;
  bool hasGeometry_ = false;
  float lowest_ = 0.0f;
};

}  // namespace flingblade
