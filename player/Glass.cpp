#include "player/Glass.h"

#include "audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "player/GlassGroup.h"

namespace flingblade {

void Glass::OnTriggerEnter(engine::Collider& other) {
  const int layer = other.Owner().Layer();
  if (layer == 7 || layer == 12 || layer == 15 || layer == 17) return;
  GlassGroup* group = Owner().GetComponentInParent<GlassGroup>();
  if (!group) return;
  group->SetTag();
  // Run by the pane, not by this piece: the piece goes with its cut, and a break it ran would
  // stop there instead of spreading.
  group->StartSequence(group->Break(GetTransform().SiblingIndex()));
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayGlassBreakSound();
}

}  // namespace flingblade
