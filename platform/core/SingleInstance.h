#pragma once
// The one way a component is reached as "the" instance of its class through a static Instance():
// a slot per class that holds a handle, so it reads as empty once the registered object is
// destroyed and never dangles.
//
// A class derives from SingleInstance<itself> beside Component and registers where its rule says:
//   SetInstance(this)   this becomes the instance; a newer one replaces an older one;
//   IsDuplicate(this)   another live instance is registered: the class decides what a duplicate
//                       does (the persistent controllers remove their own object, so the running
//                       one stays in place);
//   Unregister(this)    forget this one, if it is the registered one (usually in OnDestroy).
// The game's controllers mostly use flingblade::Singleton, which builds one such rule on it.
// The slot is static: it lasts until the process ends or someone clears it with
// SetInstance(nullptr).

#include "platform/core/Handle.h"

namespace engine {

template <class T>
class SingleInstance {
 public:
  static T* Instance() { return instance_.Get(); }
  static bool HasInstance() { return static_cast<bool>(instance_); }
  static void SetInstance(T* instance) { instance_ = Handle<T>(instance); }

 protected:
  static bool IsDuplicate(const T* self) { return instance_ && instance_.Get() != self; }
  static void Unregister(const T* self) {
    if (instance_.Get() == self) instance_.Reset();
  }

 private:
  static inline Handle<T> instance_;
};

}  // namespace engine
