/*
 * Passes the call on to the linked body; without a link it does nothing.
 */
#include "enemies/BodyPart.h"

#include "enemies/CharacterRagdoll.h"

namespace flingblade {

void BodyPart::Active() {
  if (characterRagdoll) characterRagdoll->ActiveRagdoll();
}

}  // namespace flingblade
