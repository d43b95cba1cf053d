#pragma once
// The single-instance controller: one registered instance of T reached through Instance().
// A duplicate created later (a scene reloaded with its own copy) removes its own scene object, so
// the running instance stays in place.

#include "platform/core/Component.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Handle.h"

namespace flingblade {

template <class T>
class Singleton : public engine::Component {
 public:
  // The registered instance; when none is, the first active one in the scenes is registered.
  static T* Instance() {
    if (T* registered = instance_.Get()) return registered;
    T* found = engine::Engine::Exists() ? engine::FindObjectOfType<T>() : nullptr;
    if (found) instance_ = engine::Handle<T>(found);
    return found;
  }
  static void SetInstance(T* instance) { instance_ = engine::Handle<T>(instance); }
  static bool HasInstance() { return static_cast<bool>(instance_); }

  // Unregisters this object if it is the instance; the object itself stays.
  void Destroy() {
    if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
  }

  void Awake() override {
    if (instance_ && instance_.Get() != static_cast<T*>(this)) {
      engine::Destroy(&Owner());
      return;
    }
    instance_ = engine::Handle<T>(static_cast<T*>(this));
  }
  void OnDestroy() override { Destroy(); }

 private:
  static inline engine::Handle<T> instance_;
};

}  // namespace flingblade
