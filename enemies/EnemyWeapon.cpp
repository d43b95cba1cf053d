/*
 * Flies a thrown weapon and settles what its contacts do. Start puts it on its own layer and turns
 * its box into a trigger, Update advances a position kept here rather than read back from the
 * body, and both contact callbacks end in Hit, which decides by the other object's layer.
 */
#include "enemies/EnemyWeapon.h"

#include "enemies/PlayerKill.h"
#include "flow/GameControl.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player/BrealWeapon.h"

namespace flingblade {

void EnemyWeapon::Start() {
  Owner().SetLayer(kThrownLayer);
  rb = Owner().GetComponent<engine::Rigidbody>();
  collider = Owner().GetComponent<engine::BoxCollider>();
  if (collider) {
    collider->SetIsTrigger(true);
    const glm::vec3 size = collider->Size();
    // Width and height stay as they were; only the depth is replaced.
    collider->SetSize({size.x, size.y, kSweepDepth});
  }
  gameControl = GameControl::Instance();
  breakWeapon = Owner().GetComponent<BrealWeapon>();
}

void EnemyWeapon::Update() {
  if (!rb) return;
  // From where the last move was headed: a move reaches its target only at the next physics
  // step, and a slowed clock can run several frames between two steps.
  const float step = engine::Time::DeltaTime();
  // The first frame takes over the pose the weapon was thrown with; later frames build on the
  // stored copy.
  if (!moving_) {
    position_ = rb->Position();
    euler_ = GetTransform().EulerAngles();
    moving_ = true;
  }
  position_ += speed * step * direction;
  rb->MovePosition(position_);
  if (isCircle) {
    // At speed 10 the spin is 5000 degrees a second, so a step of 0.02 s turns it by 100 degrees.
    euler_.z -= kSpinPerSpeed * speed * step;
    rb->MoveRotation(engine::QuatFromEuler(euler_));
  }
}

void EnemyWeapon::Hit(engine::SceneObject& other) {
  const int layer = other.Layer();
  if (layer == kPlayerLayer) {
    PlayerKill::Kill(other, "a thrown weapon", PlayerKill::IfAlreadyDead::Stop, gameControl.Get());
    engine::Destroy(&Owner());
  } else if (layer == 6 || layer == 7) {
    // Without a BrealWeapon the weapon flies on through level geometry.
    if (!breakWeapon) return;
    if (collider) breakWeapon->bound = collider->GetBounds();
    breakWeapon->Cut();
  }
}

void EnemyWeapon::OnTriggerEnter(engine::Collider& other) {
  Hit(other.Owner());
}

void EnemyWeapon::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::SceneObject* other = collision.Object()) Hit(*other);
}

}  // namespace flingblade
