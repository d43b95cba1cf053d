/*
 * Ends the level as lost when the weapon or the player's body drops below the level's geometry.
 * Start finds the referee and the two objects; Update compares their heights with a line that
 * FallLine measures once and keeps. Without a referee or any geometry, Update does nothing.
 */
#include "flow/SingleLevelController.h"

#include <algorithm>

#include "flow/GameControl.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace flingblade {

namespace {

// The warning in FallLine spells these two layer numbers out, so change them together.
constexpr int kWallLayer = 6;
constexpr int kObstacleLayer = 7;

}  // namespace

void SingleLevelController::Start() {
  gameControl = engine::Handle<GameControl>(GameControl::Instance());
  if (gameControl) {
    gameControl->GetEnemies();
  } else {
    engine::Log::Warning("level '{}' has no level referee in the scene; nothing counts its enemies",
                         Owner().Name());
  }
  weapon_ = engine::FindWithTag("Weapon");
  for (engine::SceneObject* tagged : engine::FindObjectsWithTag("Player")) {
    // Several objects may carry the tag; the first with a Rigidbody is the one followed. If none
    // has one, body_ stays empty and only the weapon is watched.
    if (tagged->GetComponent<engine::Rigidbody>()) {
      body_ = tagged;
      break;
    }
  }
}

bool SingleLevelController::FallLine(float& y) {
  // Measured once the colliders have their shapes, in the first frame after the first step.
  if (!measured_) {
    // Set before the search, so a level without geometry is searched and warned about only once.
    measured_ = true;
    for (engine::Collider* c : Owner().GetComponentsInChildren<engine::Collider>()) {
      const int layer = c->Owner().Layer();
      // Colliders attached to a rigidbody can move, while the line is measured only once, so they
      // do not count.
      if ((layer != kWallLayer && layer != kObstacleLayer) || c->AttachedRigidbody()) continue;
      const float bottom = c->GetBounds().Min().y;
      // The first collider sets the value outright, so the initial lowest_ never takes part in the
      // minimum.
      lowest_ = hasGeometry_ ? std::min(lowest_, bottom) : bottom;
      hasGeometry_ = true;
    }
    if (!hasGeometry_) {
      engine::Log::Warning("level '{}' has no level geometry on layers 6 or 7; nothing falls out",
                           Owner().Name());
    }
  }
  // With a lowest edge of -4 and a margin of 2 the line is at -6. The value means something only
  // when the result is true.
  y = lowest_ - fallMargin;
  return hasGeometry_;
}

// An empty handle never counts as fallen, and an object exactly on the line has not fallen yet.
bool SingleLevelController::Fallen(const engine::Handle<engine::SceneObject>& object,
                                   float line) const {
  return object && object->GetTransform().Position().y < line;
}

void SingleLevelController::Update() {
  // Once the referee is done, a later fall no longer calls Lose.
  if (!gameControl || gameControl->isDone) return;
  float line = 0.0f;
  if (!FallLine(line)) return;
  // The weapon is tested first, so the log names it when both are below the line.
  const bool weaponOut = Fallen(weapon_, line);
  if (!weaponOut && !Fallen(body_, line)) return;
  engine::Log::Info("the {} fell out of level '{}': the level is lost",
                    weaponOut ? "weapon" : "player's body", Owner().Name());
  gameControl->Lose();
}

}  // namespace flingblade
