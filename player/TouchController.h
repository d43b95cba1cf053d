#pragma once
// The aim-and-launch control: one touch is one throw. Touch-down slows time to 0.05 and moves
// the body onto the weapon (pushed out of walls first), the drag scales and turns the aim arrow,
// the release restores time and flings the weapon along the drag with a capped impulse while the
// body recoils the other way. It receives the pointer events of the play area: put it on the
// object with the PlayAreaReceiver.
//
// Time scale and fixed step are global state shared with the camera's slow motion: the control
// sets them at touch-down and release only, and leaves them alone once the level is over.

#include <memory>

#include <glm/glm.hpp>

#include "flow/AimPreview.h"
#include "flow/GameControl.h"
#include "flow/Singleton.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/PointerHandlers.h"

namespace flingblade {

class CheckGround;
class Player;
class WeaponChange;

class TouchController : public Singleton<TouchController>,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler,
                        public engine::ui::PointerClickHandler,
                        public engine::ui::BeginDragHandler,
                        public engine::ui::DragHandler,
                        public engine::ui::EndDragHandler,
                        public AimPreview {
 public:
  static constexpr float kHoldTimeScale = 0.05f;
  // The fixed step follows the slowed clock so a slowed fall stays smooth.
  static constexpr float kSlowStepPerTimeScale = 0.03f;
  static constexpr float kReleaseSpinTorque = 1000.0f;
  // Ahead of the weapon towards the camera, so the arrow is never hidden by it.
  static constexpr float kArrowDepth = -9.0f;
  // The effects sit a little in front of the body.
  static constexpr float kEffectDepth = 0.5f;

  engine::Handle<Player> ragdollPlayer;  // the Player on the ragdoll
  engine::Handle<engine::Rigidbody> weapon;
  engine::Handle<engine::SceneObject> directionOb;
  engine::Handle<CheckGround> boxCheck;
  bool isHold = false;
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
  float defaultForce = 0.0f;  // launch impulse per pixel of drag
  float defaultLength = 0.0f;
  float ratio = 0.0f;
  float distance = 0.0f;
  float angle = 0.0f;
  glm::vec3 force{0.0f};
  bool isStart = false;
  bool isMove = false;
  int aimSign = 0;  // +1 when the drag ends above its start, -1 below, 0 before any drag
  float fixTime = 0.0f;
  // The level's referee; unset, the scene's registered one is asked.
  engine::Handle<GameControl> gameControl;
  engine::Handle<engine::SceneObject> ragdoll;
  engine::Handle<engine::SceneObject> rootBone;  // the ragdoll's root bone
  engine::Handle<WeaponChange> weaponChange;
  std::shared_ptr<engine::Template> appear;
  std::shared_ptr<engine::Template> disAppear;

  void Start() override;
  void FixedUpdate() override;

  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnPointerUp(const engine::ui::PointerEventData& data) override;
  void OnPointerClick(const engine::ui::PointerEventData&) override {}
  void OnBeginDrag(const engine::ui::PointerEventData&) override {}
  void OnEndDrag(const engine::ui::PointerEventData&) override {}

  void ShowAim(glm::vec2 drag) override;
  void HideAim() override;

  // The arrow's and the thrown weapon's turn about the depth axis, in degrees, for the last drag.
  float AimRotation() const { return AimRotation(angle, aimSign); }
  // The drag's angle from the right (0..180 degrees) and its side (+1 up, -1 down).
  static float DragAngle(glm::vec2 drag);
  static int DragSign(glm::vec2 drag) { return drag.y < 0.0f ? -1 : 1; }
  static float AimRotation(float dragAngle, int sign) {
    return dragAngle * static_cast<float>(sign) - 90.0f;
  }

 private:
  void PushWeaponOutOfWalls();
  // The arrow's size for a drag of this length and its turn, as the drag shows it.
  void PointArrow(float dragLength, float rotation);
  void PlayEffect(const std::shared_ptr<engine::Template>& effect, glm::vec3 position);
  bool Ready();
  // The level has been won or lost: touches no longer throw.
  bool LevelDone();
  bool warned_ = false;
};

}  // namespace flingblade
