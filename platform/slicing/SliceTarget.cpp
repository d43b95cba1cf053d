/*
 * Resolves the object a cut replaces, hands a target's settings on to its pieces and registers the
 * fields that templates may set.
 */
#include "platform/slicing/SliceTarget.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"

namespace engine {

SceneObject& SliceTarget::Root() const {
  SceneObject* root = rootObject.Get();
  // An empty handle, or one whose object can't be found, falls back to the target's own object.
  return root ? *root : Owner();
}

void SliceTarget::CopySettingsTo(SliceTarget& piece) const {
  piece.capMaterial = capMaterial;
  piece.splitDisconnected = splitDisconnected;
  piece.allowMoving = allowMoving;
  piece.pieceKind = pieceKind;
  piece.density = density;
  piece.minimumVolume = minimumVolume;
  // Carried along so that cutting a piece again puts its new caps in the submesh its old ones use.
  piece.capSubMesh_ = capSubMesh_;
}

void SliceTarget::RegisterType(ComponentRegistry& registry) {
  registry.Register<SliceTarget>("SliceTarget")
      .Field("rootObject", &SliceTarget::rootObject)
      .Field("capMaterial", &SliceTarget::capMaterial)
      .Field("splitDisconnected", &SliceTarget::splitDisconnected)
      .Field("allowMoving", &SliceTarget::allowMoving)
      .Field("pieceKind", &SliceTarget::pieceKind)
      .Field("density", &SliceTarget::density)
      .Field("minimumVolume", &SliceTarget::minimumVolume);
}

}  // namespace engine
