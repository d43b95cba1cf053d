/*
 * Turns a hit on an object into a lost level by flagging its Player dead before the referee is
 * told.
 */
#include "enemies/PlayerKill.h"

#include "flow/GameControl.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "player/Player.h"

namespace flingblade {

bool PlayerKill::Kill(engine::SceneObject& struck, const std::string& by, IfAlreadyDead ifDead,
                      GameControl* referee) {
  Player* player = struck.GetComponentInParent<Player>();
  if (!player) return false;
  // With GoOn a dead player passes, so the trace entry and the Lose() call are repeated.
  if (player->isDead && ifDead == IfAlreadyDead::Stop) return false;
  player->isDead = true;
  engine::Trace::Write("player_killed", {{"struck", struck.Name()}, {"by", by}});
  if (!referee) referee = GameControl::Instance();
  if (referee) referee->Lose();
  return true;
}

}  // namespace flingblade
