/*
 * Chooses one look and applies it to the object in Awake, then lets a timed sequence take the
 * component away again. The look's flight flags are left in isRotate and isCircle, where a thrower
 * has to read them before the removal.
 */
#include "enemies/RandomWeapon.h"

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"

namespace flingblade {

namespace {

engine::Sequence RemoveLater(engine::Component* self, float seconds) {
  co_await engine::WaitSeconds(seconds);
  engine::Destroy(self);
}

}  // namespace

void RandomWeapon::Awake() {
  if (weapons.empty()) {
    engine::Log::Error("RandomWeapon on '{}' has no weapons to choose from", Owner().Name());
    return;
  }
  int chosen = id;
  if (!isNotRandom) {
    i = engine::Random::Range(0, static_cast<int>(weapons.size()));
    chosen = i;
  }
  // With isNotRandom the id is taken as set, so it may miss the list: id 5 among 3 looks becomes
  // 0.
  if (chosen < 0 || chosen >= static_cast<int>(weapons.size())) {
    engine::Log::Error("RandomWeapon on '{}': no look {} among {}; the first is used",
                       Owner().Name(), chosen, weapons.size());
    chosen = 0;
  }
  const WeaponProp& look = weapons[static_cast<size_t>(chosen)];
  if (auto* filter = Owner().GetComponent<engine::MeshFilter>()) filter->mesh = look.mesh;
  if (look.mesh) {
    auto* box = Owner().AddComponent<engine::BoxCollider>();
    // Bounds from (-1, 0, 0) to (1, 4, 2) give centre (0, 2, 1) and size (2, 4, 2).
    box->SetCenter((look.mesh->BoundsMin() + look.mesh->BoundsMax()) * 0.5f);
    box->SetSize(look.mesh->BoundsMax() - look.mesh->BoundsMin());
  }
  GetTransform().SetLocalPosition(look.location);
  GetTransform().SetLocalRotation(look.rotation);
  isRotate = look.isRotate;
  isCircle = look.isCircle;
  StartSequence(RemoveLater(this, kLifetime));
}

}  // namespace flingblade
