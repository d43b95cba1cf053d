#pragma once
// The level referee: counts the placed level's enemies (or the boss's hits), keeps the enemy
// counter display in step with the kills and declares the outcome once: won when the last enemy
// or the boss's last hit is gone, lost when anything strikes the player.

#include <memory>
#include <vector>

#include "flow/Singleton.h"
#include "platform/render/Sprite.h"

namespace flingblade {

class CheckEnemyUI;
class StageController;

class GameControl : public Singleton<GameControl> {
 public:
  std::vector<engine::Handle<engine::SceneObject>> enemies;
  int numOfEnemies = 0;
  // 0: the icon of a killed enemy; 1: the icon of a boss hit.
  std::vector<std::shared_ptr<engine::Sprite>> defeated;
  engine::Handle<CheckEnemyUI> checkEnemy;
  engine::Handle<StageController> stageController;
  // The object of the game camera: its component that implements LevelCamera zooms out.
  engine::Handle<engine::SceneObject> cameraFollow;
  bool isDone = false;
  bool isBoss = false;

  void GetEnemies();
  // Once per enemy death and per boss hit.
  void CheckWin();
  void Lose();

 private:
  void Win();
  void ZoomOut(bool isLose);
};

}  // namespace flingblade
