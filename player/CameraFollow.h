#pragma once
// The side-view camera of a level. It opens wide (orthographic size 16), zooms to the playing
// size when play begins, follows its target (the weapon) with a critically damped spring inside
// the box the level's "MaxLeft" and "MaxRight" markers allow, runs the slow motion after a strike
// and, at the end, drops the limits and zooms to size 6 on the weapon (won) or the body (lost).
//
// Note the pairing of the limits: xLimit holds both minima, yLimit both maxima.
//
// The camera may live in the game scene while the player, the weapon and the control come with
// each level: references left unset are found once the level is there (cam: the camera on this
// object, else the main one; target: the object tagged "Weapon"; player: tagged "Player";
// gamePlay: the aim control), and the opening placement waits for the target.

#include <glm/glm.hpp>

#include "flow/LevelCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"
#include "platform/render/Camera.h"

namespace flingblade {

class TouchController;

class CameraFollow : public engine::Component, public LevelCamera {
 public:
  static constexpr float kOpeningSize = 16.0f;
  static constexpr float kEndSize = 6.0f;
  static constexpr float kEndSmoothTime = 0.3f;
  static constexpr float kSlowTimeScale = 0.1f;
  static constexpr float kCameraDepth = -10.0f;
  // The view's bottom edge may go this far below the left marker's height.
  static constexpr float kBelowLeftMarker = 3.25f;

  engine::Handle<engine::SceneObject> playerObject;  // the object tagged "Player"
  engine::Handle<engine::SceneObject> target;
  glm::vec3 velocity{0.0f};
  float smoothTime = 0.0f;
  glm::vec2 xLimit{0.0f};
  glm::vec2 yLimit{0.0f};
  float waitTime = 0.0f;
  engine::Handle<TouchController> gamePlay;
  engine::Handle<engine::Camera> cam;
  engine::Handle<engine::SceneObject> leftMarker;  // the object tagged "MaxLeft"
  bool isWeapon = false;
  float ratio = 0.0f;
  bool isFollow = false;
  float size = 0.0f;
  // Reference pixels at the bottom of the screen that the level's floor must stay above (the
  // banner ad's strip): the lowest view reaches that much further down.
  float bottomReserve = 0.0f;

  void Start() override;
  void LateUpdate() override;

  // The lowest and highest heights of the camera that markers at these heights allow for a view
  // of this orthographic size, the bottom reserve already in world units. A level whose range is
  // empty (first above second) pins the camera, so the weapon can fly out of view.
  static glm::vec2 HeightRange(float leftMarkerY, float rightMarkerY, float size, float reserve);

  void StartFollow();
  // Run it as a sequence of the striking component: StartSequence(camera->SlowMotion()). It
  // reads only what it copies at the start, so it may outlive the camera.
  engine::Sequence SlowMotion();
  void RoomOut(bool isLose) override;

  // Reads the markers; without a "MaxLeft" object the limits keep their values.
  void ComputeLimits();
  // Fills the unset references from the level now in the scenes; true when a target was found
  // just now.
  bool FindLevelReferences();
  // The camera goal for a target at (x, y), inside the limits unless they are off.
  glm::vec2 Goal(glm::vec2 targetPosition) const;

  // A critically damped step towards goal with no speed cap, as a spring that settles in about
  // smoothTime seconds; updates velocity.
  static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 goal, glm::vec3& velocity,
                              float smoothTime, float deltaTime);

 private:
  void PlaceOpeningView();
};

}  // namespace flingblade
