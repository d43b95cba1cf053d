#include "enemies/HazardRegistration.h"

#include "enemies/AutoDisappear.h"
#include "enemies/HazardAssets.h"
#include "enemies/MovingObject.h"
#include "enemies/RandomAnimation.h"
#include "platform/core/ComponentRegistry.h"

namespace flingblade {

void RegisterHazardTypes() {
  auto& registry = engine::ComponentRegistry::Instance();
  if (registry.Find("AutoDisappear")) return;
  registry.Register<AutoDisappear>("AutoDisappear").Field("delay", &AutoDisappear::delay);
  registry.Register<RandomAnimation>("RandomAnimation")
      .Field("animationClips", &RandomAnimation::animationClips)
      .Method("ChangeAnim", &RandomAnimation::ChangeAnim);
  registry.Register<MovingObject>("MovingObject")
      .Field("pos1", &MovingObject::pos1)
      .Field("pos2", &MovingObject::pos2)
      .Field("isMove", &MovingObject::isMove)
      .Field("force", &MovingObject::force);
}

void RegisterHazardAssets() {
  HazardAssets::Register();
}

}  // namespace flingblade
