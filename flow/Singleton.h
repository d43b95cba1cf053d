#pragma once
// The game controllers' single-instance rule, on the engine's SingleInstance slot: the first
// registered instance stays; a duplicate created later (a scene reloaded with its own copy)
// removes its own scene object, so the running instance stays in place; and Instance() finds
// the first active one in the scenes when none is registered.

#include "platform/core/Component.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/SingleInstance.h"

namespace flingblade {

template <class T>
class Singleton : public engine::Component, public engine::SingleInstance<T> {
  using Slot = engine::SingleInstance<T>;

 public:
  // The registered instance; when none is, the first active one in the scenes is registered.
  static T* Instance() {
    if (T* registered = Slot::Instance()) return registered;
    T* found = engine::Engine::Exists() ? engine::FindObjectOfType<T>() : nullptr;
    if (found) Slot::SetInstance(found);
    return found;
  }

  // Unregisters this object if it is the instance; the object itself stays.
  void Destroy() { Slot::Unregister(static_cast<T*>(this)); }

  void Awake() override {
    if (Slot::IsDuplicate(static_cast<T*>(this))) {
      engine::Destroy(&Owner());
      return;
    }
    Slot::SetInstance(static_cast<T*>(this));
  }
  void OnDestroy() override { Destroy(); }
};

}  // namespace flingblade
