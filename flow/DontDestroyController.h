#pragma once
// The persistent root: its object survives every scene load and carries the global controllers.
// A second one (the splash scene loaded again) removes itself.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"

namespace flingblade {

class DontDestroyController : public engine::Component,
                              public engine::SingleInstance<DontDestroyController> {
 public:
  void Awake() override;
};

}  // namespace flingblade
