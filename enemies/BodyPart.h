#pragma once
// A limb's link to its body, for clip events and scene wiring that make the body go limp.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace flingblade {

class CharacterRagdoll;

class BodyPart : public engine::Component {
 public:
  engine::Handle<CharacterRagdoll> characterRagdoll;

  void Active();
};

}  // namespace flingblade
