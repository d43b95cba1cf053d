/*
 * Tells the component registry which names, fields and methods templates can use for the breakable
 * props. The slicing types must come first, because two of the cutters here inherit the fields
 * registered under "Cutter".
 */
#include "player/BreakableRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/slicing/SlicingRegistration.h"
#include "player/BreakCut.h"
#include "player/BrealWeapon.h"
#include "player/Glass.h"
#include "player/GlassGroup.h"

namespace flingblade {

void RegisterBreakableTypes() {
  engine::RegisterSlicingTypes();  // the cutters below take over the Cutter's fields
  auto& registry = engine::ComponentRegistry::Instance();
  // GlassGroup is the first type registered below, so finding it means an earlier call already
  // came through here.
  if (registry.Find("GlassGroup")) return;
  registry.Register<GlassGroup>("GlassGroup")
      .Field("isCircle", &GlassGroup::isCircle)
      .Field("pieces", &GlassGroup::pieces)
      .Field("planeCut", &GlassGroup::planeCut)
      .Field("posIndex", &GlassGroup::posIndex)
      .Method("SetTag", &GlassGroup::SetTag);
  registry.Register<Glass>("Glass");
  // bound is left out of the fields, so it has to be set from code before Cut runs.
  registry.Register<BrealWeapon>("BrealWeapon")
      .Inherits("Cutter")
      .Field("direc", &BrealWeapon::direc)
      .Field("cutTime", &BrealWeapon::cutTime)
      .Field("radius", &BrealWeapon::radius)
      .Field("force", &BrealWeapon::force)
      .Field("pos", &BrealWeapon::pos)
      .Method("Cut", &BrealWeapon::Cut);
  registry.Register<BreakCut>("BreakCut").Inherits("Cutter").Field("numOfCut", &BreakCut::numOfCut);
}

}  // namespace flingblade
