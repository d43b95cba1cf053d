#pragma once
// Keeps the hands on the weapon's grip points while the player aims (and before the first
// touch), each physics step: a held hand moves as its grip does, so a fighter who waits stands
// by his weapon instead of being dragged off by his own arms. While the weapon rests (kinematic,
// until the first touch) each hand hangs on its grip by a joint instead: a hand put back on the
// grip every step fights its elbow and shoulder for ever, and the fighter never comes to rest.
// Until the first release the hands sit on layer 10, which touches neither the body nor the
// enemies, so the pinned hands cannot kick the body or a nearby enemy; from the first release on
// they are ordinary body parts on layer 3.

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/ConfigurableJoint.h"

namespace flingblade {

class TouchController;

class Hand : public engine::Component {
 public:
  static constexpr int kAimingLayer = 10;
  static constexpr int kBodyLayer = 3;

  // Element 0 of each is the bone placed on the grip point; every element changes layer.
  std::vector<engine::Handle<engine::SceneObject>> leftHand;
  std::vector<engine::Handle<engine::SceneObject>> rightHand;
  engine::Handle<engine::SceneObject> posLeft;
  engine::Handle<engine::SceneObject> posRight;
  engine::Handle<TouchController> touchController;
  bool isFirst = true;

  void FixedUpdate() override;

 private:
  void SetLayer(int layer);
  void SwingArmTowards(engine::SceneObject& bone, glm::vec3 grip);
  void PlaceOnGrip(engine::SceneObject* bone, engine::SceneObject* grip, bool takingHold);
  void Hold(int side, engine::SceneObject* bone, engine::SceneObject* grip, bool takingHold);
  void LetGo();
  std::array<engine::Handle<engine::ConfigurableJoint>, 2> grips_;
  bool wasHolding_ = false;
  bool warned_ = false;
};

}  // namespace flingblade
