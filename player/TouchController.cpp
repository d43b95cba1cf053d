/*
 * Turns a press, a drag and a release into one throw. The press moves the body to the weapon and
 * slows the clock, each drag records the aim in endPos, distance, angle and aimSign, and the
 * release turns these into impulse, recoil and rotation. isHold ties the steps together: while it
 * is set the arrow follows the weapon and the aim preview keeps off. Start must run before the
 * first press, because it finds the root bone and Player that Ready asks for and saves the fixed
 * step that the release restores.
 */
#include "player/TouchController.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/TweenManager.h"
#include "player/CheckGround.h"
#include "player/Player.h"
#include "player/WeaponChange.h"

namespace flingblade {

namespace {

glm::quat AboutDepth(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

// Names only the first missing part, in the order tested, and logs it once; warned_ keeps later
// touches from repeating the message.
bool TouchController::Ready() {
  if (weapon && directionOb && rootBone && ragdollPlayer) return true;
  if (!warned_) {
    engine::Log::Error("TouchController on '{}' lacks {}: touches are ignored", Owner().Name(),
                       !weapon        ? "its weapon"
                       : !directionOb ? "its aim arrow (directionOb)"
                       : !rootBone    ? "a ragdoll with a root bone"
                                      : "a Player on its ragdoll");
    warned_ = true;
  }
  return false;
}

// A referee, once found, is kept, so the lookup repeats only while there is none. Without a
// referee the level counts as still running.
bool TouchController::LevelDone() {
  if (!gameControl) gameControl = GameControl::Instance();
  return gameControl && gameControl->isDone;
}

void TouchController::Start() {
  // Read before a press can slow the clock, since this is the step that the release puts back.
  fixTime = engine::Time::FixedDeltaTime();
  PushWeaponOutOfWalls();
  if (ragdoll) {
    ragdollPlayer = ragdoll->GetComponent<Player>();
    rootBone = Player::RootBoneOf(*ragdoll);
  }
}

// Moves the checker to the weapon first, so that its distance is taken from there, then subtracts
// the result: d = (0.5, 0) takes a weapon from x = 3 to x = 2.5. Depth is kept.
void TouchController::PushWeaponOutOfWalls() {
  if (!weapon || !boxCheck) return;
  engine::Transform& w = weapon->Owner().GetTransform();
  boxCheck->GetTransform().SetPosition(w.Position());
  const glm::vec2 d = boxCheck->Distance();
  const glm::vec3 p = w.Position();
  w.SetPosition({p.x - d.x, p.y - d.y, p.z});
}

void TouchController::PlayEffect(const std::shared_ptr<engine::Template>& effect,
                                 glm::vec3 position) {
  // Nothing here holds on to the copy, so the template must bring its own removal, such as a
  // TimedDestroy.
  if (!effect) return;
  if (engine::SceneObject* copy = engine::Instantiate(*effect)) {
    copy->GetTransform().SetPositionAndRotation(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

// The press makes the weapon non-kinematic, so it can still move while held; the arrow is put back
// on it at each physics step.
void TouchController::FixedUpdate() {
  if (!isHold || !weapon || !directionOb) return;
  directionOb->GetTransform().SetPosition(weapon->Owner().GetTransform().Position() +
                                          glm::vec3(0.0f, 0.0f, kArrowDepth));
}

void TouchController::OnPointerDown(const engine::ui::PointerEventData& data) {
  isStart = true;
  if (LevelDone() || !Ready()) return;
  // At zero scale the arrow stays invisible until a drag sizes it, instead of showing the size of
  // the last throw.
  directionOb->GetTransform().SetLocalScale(glm::vec3(0.0f));
  weapon->SetIsKinematic(false);
  directionOb->SetActive(true);
  // Both points start equal, so a touch released without a drag gives a launch of zero.
  startPos = endPos = glm::vec3(data.position, 0.0f);

  engine::Transform& w = weapon->Owner().GetTransform();
  glm::vec2 d(0.0f);
  if (boxCheck) {
    boxCheck->GetTransform().SetPosition(w.Position());
    d = boxCheck->Distance();
  }
  const glm::vec3 p = w.Position();
  const glm::vec3 offset(0.0f, 0.0f, kEffectDepth);
  // isMove still speaks of the time before this press: it is true only if a drag came since the
  // previous one. The vanish effect reads the root bone's position, so it has to be placed before
  // the body is moved.
  if (isMove) PlayEffect(disAppear, rootBone->GetTransform().Position() + offset);
  w.SetPosition({p.x - d.x, p.y - d.y, 0.0f});
  engine::Engine::Current().Tweens().Move(*rootBone, w.Position(), 0.0f);
  if (isMove) PlayEffect(appear, rootBone->GetTransform().Position() + offset);

  isHold = true;
  engine::Time::SetTimeScale(kHoldTimeScale);
  // 0.05 * 0.03 gives a step of 0.0015 game seconds, which at this time scale is one step per 0.03
  // real seconds.
  engine::Time::SetFixedDeltaTime(kHoldTimeScale * kSlowStepPerTimeScale);
  isMove = false;
}

void TouchController::OnDrag(const engine::ui::PointerEventData& data) {
  isMove = true;
  if (LevelDone()) {
    isHold = false;
    return;
  }
  endPos = glm::vec3(data.position, 0.0f);
  const glm::vec2 drag(endPos - startPos);
  distance = glm::length(drag);
  angle = DragAngle(drag);
  aimSign = DragSign(drag);
  if (defaultLength <= 0.0f) return;
  PointArrow(distance, AimRotation());
}

float TouchController::DragAngle(glm::vec2 drag) {
  const float length = glm::length(drag);
  // The vector (1, 0) has length 1, so the product of the lengths is the drag's length.
  return length < 1e-15f ? 0.0f : glm::degrees(std::acos(glm::clamp(drag.x / length, -1.0f, 1.0f)));
}

void TouchController::PointArrow(float dragLength, float rotation) {
  if (!directionOb) return;
  // With defaultLength 200, a drag of 50 shows the arrow at a quarter of its size, and 200 or more
  // shows it full.
  const float r = defaultLength > 0.0f ? dragLength / defaultLength : 0.0f;
  directionOb->GetTransform().SetLocalScale(glm::vec3(std::min(r, 1.0f)));
  directionOb->GetTransform().SetRotation(AboutDepth(rotation));
}

// Works from its own drag and leaves the fields of the real touch alone. The arrow is placed here
// because FixedUpdate moves it only during a hold.
void TouchController::ShowAim(glm::vec2 drag) {
  if (isHold || LevelDone() || !Ready()) return;
  directionOb->SetActive(true);
  directionOb->GetTransform().SetPosition(weapon->Owner().GetTransform().Position() +
                                          glm::vec3(0.0f, 0.0f, kArrowDepth));
  PointArrow(glm::length(drag), AimRotation(DragAngle(drag), DragSign(drag)));
}

void TouchController::HideAim() {
  if (!isHold && directionOb) directionOb->SetActive(false);
}

void TouchController::OnPointerUp(const engine::ui::PointerEventData&) {
  if (LevelDone() || !Ready()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayReleaseSound();
  if (defaultLength <= 0.0f) {
    engine::Log::Error("TouchController on '{}': defaultLength must be above 0 (is {})",
                       Owner().Name(), defaultLength);
  }
  const float r = defaultLength > 0.0f ? distance / defaultLength : 0.0f;
  PointArrow(distance, AimRotation());

  engine::Time::SetTimeScale(1.0f);
  engine::Time::SetFixedDeltaTime(fixTime);

  // Motion left from the last flight is cleared first, so that the drag alone decides the throw.
  weapon->SetVelocity(glm::vec3(0.0f));
  weapon->SetAngularVelocity(glm::vec3(0.0f));
  if (weaponChange && weaponChange->isRotate) {
    weapon->AddTorque({0.0f, 0.0f, kReleaseSpinTorque}, engine::ForceMode::Force);
  }
  glm::vec3 launch = (endPos - startPos) * defaultForce;
  // Caps the impulse at that of a drag of defaultLength: with defaultLength 200 and defaultForce
  // 0.1, a drag of 300 gives 30 / 1.5 = 20, the same as a drag of 200. The recoil below uses the
  // capped value too.
  if (r >= 1.0f) launch /= r;
  force = launch;
  weapon->AddForce(launch, engine::ForceMode::Impulse);
  ragdollPlayer->ResetV();
  if (!ragdollPlayer->rbs.empty() && ragdollPlayer->rbs[0]) {
    ragdollPlayer->rbs[0]->AddForce(-launch * ratio, engine::ForceMode::Impulse);
  }
  weapon->Owner().GetTransform().SetRotation(AboutDepth(AimRotation()));
  const glm::vec3 from = weapon->Owner().GetTransform().Position();
  engine::Trace::Write("throw", {{"impulse", {launch.x, launch.y, launch.z}},
                                 {"recoil", {-launch.x * ratio, -launch.y * ratio}},
                                 {"from", {from.x, from.y, from.z}},
                                 {"rotation", AimRotation()},
                                 {"spin", weaponChange && weaponChange->isRotate},
                                 {"weapon", weaponChange ? weaponChange->CurrentWeapon() : -1}});
  isHold = false;
  directionOb->SetActive(false);
}

}  // namespace flingblade
