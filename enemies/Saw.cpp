/*
 * Runs a cycle from Update(): count down the rest, start a move tween to the current end, and let
 * its completion switch ends and refill the rest. Start() must place the blade at pos1 first,
 * since the choice of the first end is measured from there. Collisions are handled apart from the
 * cycle and go to PlayerKill.
 */
#include "enemies/Saw.h"

#include <glm/glm.hpp>

#include "enemies/PlayerKill.h"
#include "flow/GameControl.h"
#include "flow/GameLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TweenManager.h"
#include "platform/physics/Collision.h"

namespace flingblade {

void Saw::Start() {
  if (!pos1 || !pos2) {
    engine::Log::Error("Saw '{}' needs both ends (pos1 and pos2); it only spins", Owner().Name());
    isOneSide = true;
  }
  engine::Transform& transform = GetTransform();
  if (pos1) transform.SetPosition(pos1->GetTransform().Position());
  rb = Owner().GetComponent<engine::Rigidbody>();
  if (rb) rb->SetAngularVelocity({10.0f, 0.0f, 0.0f});
  currentTimeStay = waitTime;
  gameControl = GameControl::Instance();
  // If pos2 lies within 0.1 of the blade in x and y, the first target is pos1; at 3 units away it
  // is pos2.
  whichPos =
      !(pos2 && glm::length(glm::vec2(pos2->GetTransform().Position() - transform.Position())) <=
                    kArrivedDistance);
}

void Saw::Update() {
  GetTransform().Rotate({0.0f, 0.0f, angularV});
  if (isOneSide) return;
  if (currentTimeStay > 0.0f) {
    currentTimeStay -= engine::Time::DeltaTime();
    return;
  }
  // A running tween blocks a new one; without the check, frames during the trip would start
  // further moves.
  if (!engine::Engine::Current().Tweens().IsTweening(Owner())) MovePos();
}

void Saw::MovePos() {
  engine::SceneObject* end = whichPos ? pos2.Get() : pos1.Get();
  if (!end) return;
  const glm::vec3 target = end->GetTransform().Position();
  const float distance = glm::length(target - GetTransform().Position());
  // A distance of 6 at speed 2 takes 3 seconds; speed 0 gives duration 0 and avoids the division.
  const float duration = speed > 0.0f ? distance / speed : 0.0f;
  // The saw may be gone when the tween completes, so the callback holds a handle it can test.
  engine::Handle<Saw> self(this);
  engine::Engine::Current().Tweens().Move(Owner(), target, duration).SetOnComplete([self] {
    if (!self) return;
    self->whichPos = !self->whichPos;
    self->currentTimeStay = self->waitTime;
  });
}

void Saw::OnCollisionEnter(const engine::Collision& collision) {
  engine::SceneObject* other = collision.Object();
  if (!other || other->Layer() != GameLayers::kPlayerBody) return;
  // The search for the player starts above the struck limb.
  if (engine::SceneObject* parent = other->Parent()) {
    PlayerKill::Kill(*parent, "the saw " + Owner().Name(), PlayerKill::IfAlreadyDead::GoOn,
                     gameControl.Get());
  }
}

}  // namespace flingblade
