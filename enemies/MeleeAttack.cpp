/*
 * Fires the animator's trigger unless the attack is already playing or the player has left.
 */
#include "enemies/MeleeAttack.h"

namespace flingblade {

void MeleeAttack::Attack() {
  if (InState(kAttackState)) return;
  if (StopIfExited()) return;
  if (anim) anim->SetTrigger("InRange");
}

}  // namespace flingblade
