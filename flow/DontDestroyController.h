#pragma once
// The persistent root: its object survives every scene load and carries the global controllers.
// A second one (the splash scene loaded again) removes itself.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace flingblade {

class DontDestroyController : public engine::Component {
 public:
  static DontDestroyController* Instance() { return instance_.Get(); }
  void Awake() override;

 private:
  static inline engine::Handle<DontDestroyController> instance_;
};

}  // namespace flingblade
