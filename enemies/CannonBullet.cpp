/*
 * Flies, blinks and detonates a cannon ball. Start looks up what the other methods share and
 * begins the endless Blink, Update steps the body along direc each frame, and a contact starts
 * Explode, which deals the blast around the ball's position and then removes the object.
 */
#include "enemies/CannonBullet.h"

#include "enemies/ExplosionEffect.h"
#include "enemies/PlayerKill.h"
#include "flow/GameControl.h"
#include "flow/GameLayers.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace flingblade {

void CannonBullet::Start() {
  if (mesh) material = mesh->material();
  rb = Owner().GetComponent<engine::Rigidbody>();
  gameControl = GameControl::Instance();
  mask = engine::Physics::LayerMask({"Player"});
  StartSequence(Blink());
}

engine::Sequence CannonBullet::Blink() {
  // Each blink is due at a whole number of intervals after the first, so the frames the waits
  // end on never add up to a drift.
  const double start = engine::Time::GameTime();
  for (long long blink = 1;; ++blink) {
    ChangeColor();
    // Starting at 2.0, the fourth blink's wait is due at 2.4; if the wait before it ended late, at
    // 2.33, this one lasts only 0.07.
    const double due = start + static_cast<double>(blink) * kBlinkInterval;
    co_await engine::WaitSeconds{static_cast<float>(due - engine::Time::GameTime())};
  }
}

void CannonBullet::ChangeColor() {
  if (material) material->colour = isColor ? kBlack : kRed;
  isColor = !isColor;
}

void CannonBullet::Update() {
  if (!rb) return;
  const glm::vec3 p = rb->Position();
  const float step = speed * engine::Time::DeltaTime();
  // Setting z to 0 holds the ball in the plane of play, whatever a collision did to its depth.
  rb->MovePosition({p.x + direc.x * step, p.y + direc.y * step, 0.0f});
}

void CannonBullet::OnCollisionEnter(const engine::Collision&) {
  StartSequence(Explode());
}

engine::Sequence CannonBullet::Explode() {
  const glm::vec3 centre = GetTransform().Position();
  ExplosionEffect::Play(par, centre);
  for (const engine::Handle<engine::Collider>& hit :
       engine::Physics::OverlapSphere(centre, radius, mask)) {
    if (!hit) break;
    if (hit->Owner().Layer() == GameLayers::kPlayerBody) {
      PlayerKill::Kill(hit->Owner(), "a cannon ball", PlayerKill::IfAlreadyDead::GoOn,
                       gameControl.Get());
    }
  }
  // The whole blast is dealt before this first wait; the ball itself lasts one frame more.
  co_await engine::NextFrame{};
  engine::Destroy(&Owner());
  co_await engine::NextFrame{};
}

}  // namespace flingblade
