/*
 * Moves and zooms the level camera through its phases. Start sets the opening view, and LateUpdate
 * looks for missing references until the target and left marker exist. StartFollow then turns the
 * chase on, and RoomOut lifts the limits for the closing zoom. Start has to run first, since it
 * derives the size and ratio that the limits and zooms use. SlowMotion and RoomOut both write the
 * global clock.
 */
#include "player/CameraFollow.h"

#include <algorithm>
#include <utility>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TweenManager.h"
#include "player/Player.h"
#include "player/TouchController.h"

namespace flingblade {

namespace {

void SetClock(float timeScale, float fixedStep) {
  // Scale and step are set together so that no caller changes one and forgets the other.
  engine::Time::SetTimeScale(timeScale);
  engine::Time::SetFixedDeltaTime(fixedStep);
}

engine::Sequence SlowMotionSequence(float waitTime, engine::Handle<TouchController> gamePlay) {
  SetClock(CameraFollow::kSlowTimeScale,
           CameraFollow::kSlowTimeScale * TouchController::kSlowStepPerTimeScale);
  // Real seconds, because at a time scale of 0.1 a wait in game time would last ten times as long.
  co_await engine::WaitRealSeconds{waitTime};
  // A touch held now owns the clock; its release restores it.
  if (gamePlay && gamePlay->isHold) co_return;
  SetClock(1.0f, engine::Time::kProjectFixedStep);
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
}

}  // namespace

glm::vec3 CameraFollow::SmoothDamp(glm::vec3 current, glm::vec3 goal, glm::vec3& velocity,
                                   float smoothTime, float deltaTime) {
  // The floor keeps omega finite when smoothTime is 0, its default: omega is then 20000 and the
  // camera all but snaps to the goal.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A rational fit of exp(-x), exact enough for any frame step and stable for large ones.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - goal;
  // With smoothTime 0.2 and deltaTime 0.1, omega is 10, x is 1 and decay is 1 / 2.715, about
  // 0.368. From rest 1 unit short of the goal, the result is about 0.737 units short.
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 result = goal + (change + temp) * decay;
  // Never overshoot the goal.
  if (glm::dot(goal - current, result - goal) > 0.0f) {
    result = goal;
    // A velocity kept here would carry the camera past the goal on the next step.
    velocity = glm::vec3(0.0f);
  }
  return result;
}

bool CameraFollow::FindLevelReferences() {
  // Noted before the search, so true comes back only from the call that finds the target, not for
  // one already set.
  const bool hadTarget = static_cast<bool>(target);
  if (!target) target = engine::FindWithTag("Weapon");
  if (!playerObject) playerObject = engine::FindWithTag("Player");
  if (!gamePlay) gamePlay = TouchController::Instance();
  return !hadTarget && target;
}

void CameraFollow::PlaceOpeningView() {
  if (!cam || !target) return;
  cam->GetTransform().SetPosition(target->GetTransform().Position() +
                                  glm::vec3(0.0f, 8.0f, kCameraDepth));
}

void CameraFollow::Start() {
  if (!cam) cam = Owner().GetComponent<engine::Camera>();
  if (!cam) cam = engine::Camera::Main();
  if (!cam) {
    engine::Log::Error("CameraFollow on '{}' has no camera (cam) set", Owner().Name());
    return;
  }
  // Saved before the opening size overwrites it; StartFollow zooms back to this value.
  size = cam->orthographicSize;
  const glm::ivec2 screen = engine::Input::ScreenSize();
  // size is half the view's height, which makes ratio half its width: size 5 on a 1920 by 1080
  // screen gives about 8.9.
  ratio = screen.y > 0 ? size / static_cast<float>(screen.y) * static_cast<float>(screen.x) : 0.0f;
  cam->orthographicSize = kOpeningSize;
  isFollow = false;
  PlaceOpeningView();
}

void CameraFollow::ComputeLimits() {
  leftMarker = engine::FindWithTag("MaxLeft");
  if (!leftMarker) return;
  const glm::vec3 left = leftMarker->GetTransform().Position();
  const glm::ivec2 screen = engine::Input::ScreenSize();
  // The screen's height spans 2 * size world units. At a reference scale of 1 and size 5, a strip
  // of 108 pixels on a 1080 pixel screen becomes 1 unit.
  const float reserve = screen.y > 0 ? bottomReserve * engine::Input::ReferenceScale() /
                                           static_cast<float>(screen.y) * 2.0f * size
                                     : 0.0f;
  // Half a view's width in from the marker, so the view's left edge stops at it.
  xLimit = {left.x + ratio, HeightRange(left.y, left.y, size, reserve).x};
  if (engine::SceneObject* right = engine::FindWithTag("MaxRight")) {
    const glm::vec3 r = right->GetTransform().Position();
    yLimit = {r.x - ratio, HeightRange(left.y, r.y, size, reserve).y};
  } else {
    engine::Log::Warning("CameraFollow: the level has a \"MaxLeft\" marker but no \"MaxRight\"");
  }
  // A level narrower than the view: keep the camera between the two, covering both markers.
  if (xLimit.x > yLimit.x) std::swap(xLimit.x, yLimit.x);
}

glm::vec2 CameraFollow::HeightRange(float leftMarkerY, float rightMarkerY, float size,
                                    float reserve) {
  // Markers at heights 0 and 10 with size 5 and no reserve allow 1.75 to 5; a reserve of 1 lowers
  // the minimum to 0.75.
  return {leftMarkerY + size - kBelowLeftMarker - reserve, rightMarkerY - size};
}

namespace {

// Below the minimum gives the minimum, else above the maximum gives the maximum: with crossed
// limits every value at or above the minimum takes the maximum.
float Clamp(float value, float minimum, float maximum) {
  if (value < minimum) return minimum;
  if (value > maximum) return maximum;
  return value;
}

}  // namespace

glm::vec2 CameraFollow::Goal(glm::vec2 p) const {
  if (isWeapon) return p;
  return {Clamp(p.x, xLimit.x, yLimit.x), Clamp(p.y, xLimit.y, yLimit.y)};
}

void CameraFollow::LateUpdate() {
  if (FindLevelReferences()) PlaceOpeningView();
  if (!target || !leftMarker) {
    // Retried each frame until both exist; after that LateUpdate leaves the limits as they are.
    ComputeLimits();
    return;
  }
  if (!isFollow) return;
  const glm::vec2 goal = Goal(glm::vec2(target->GetTransform().Position()));
  engine::Transform& t = GetTransform();
  t.SetPosition(SmoothDamp(t.Position(), glm::vec3(goal, kCameraDepth), velocity, smoothTime,
                           engine::Time::DeltaTime()));
}

void CameraFollow::StartFollow() {
  isFollow = true;
  if (!cam) return;
  engine::Handle<engine::Camera> camera = cam;
  engine::Engine::Current().Tweens().Value(&Owner(), cam->orthographicSize, size, 0.5f,
                                           [camera](float value) {
                                             if (camera) camera->orthographicSize = value;
                                           });
}

engine::Sequence CameraFollow::SlowMotion() {
  return SlowMotionSequence(waitTime, gamePlay);
}

void CameraFollow::RoomOut(bool isLose) {
  smoothTime = kEndSmoothTime;
  isWeapon = true;
  engine::Handle<engine::Camera> camera = cam;
  engine::Engine::Current().Tweens().Value(&Owner(), size, kEndSize, 1.0f, [camera](float value) {
    if (camera) camera->orthographicSize = value;
    // Repeated on every step of the zoom, so a slow motion begun earlier or meanwhile does not
    // hold the clock down.
    SetClock(1.0f, engine::Time::kProjectFixedStep);
  });
  if (!isLose || !playerObject) return;
  // After a loss the camera turns to the body's root bone; if there is none, it stays on the
  // current target.
  if (engine::SceneObject* bone = Player::RootBoneOf(*playerObject)) target = bone;
  if (auto* body = playerObject->GetComponent<Player>()) body->ChangeColor();
}

}  // namespace flingblade
