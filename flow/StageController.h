#pragma once
// The stage flow of the game scene: picks the level number, has the loader place the level,
// starts it, takes the end from the referee, runs the end sequence with its analytics, brings up
// the result screen and its ads, pays the coins and moves on by reloading the scene. A fresh one
// exists for every level; what survives the reload is GlobalController's state and the saved data.

#include <memory>
#include <string>
#include <vector>

#include "flow/RewardDial.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"

namespace flingblade {

class LevelController;

class StageController : public engine::Component, public engine::SingleInstance<StageController> {
 public:
  bool IsOver() const { return isOver_; }
  int CurrentLevel() const;
  LevelController* Level() const;

  float playTimeInSeconds = 0;
  engine::Handle<engine::SceneObject> MainCharacter;
  engine::Handle<engine::SceneObject> cameraGame;
  bool noHomeScreen = false;
  bool useSavedLevel = true;
  std::shared_ptr<engine::AudioClip> sfxWin;
  std::vector<engine::Handle<engine::SceneObject>> cuttingTools;
  engine::Handle<RewardDial> needle;
  int LevelLimit = 1;
  int mapIndex = 0;
  int numGoalsDone = 0;
  int numTotalGoals = 0;
  bool IsWaitingForSkinOptions = false;
  int earning = 0;
  int earningX = 0;
  bool showingInter = true;
  int BonusEarning = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void End(bool win);
  void Next();
  void WatchAdsEarnX();
  void WatchAdsSkipLevel();
  void Restart();
  void NextLevel();
  void ForceStartLevel(int level);
  void GetBackToLevelSelector();
  void GetBackHome();
  void StartGame();
  void UpdateScore();

  // Whole seconds of real time since the level started.
  int PlayTime() const;

 private:
  void StartLevel();
  void ReloadScene();
  void EarnRewardX();
  void SkipLevel();
  void SaveProgress();
  engine::Sequence CoStart();
  engine::Sequence CoStartLevel();
  engine::Sequence CoEnd(bool win);
  engine::Sequence CoShowEndGameUI(bool win);

  bool isOver_ = false;
  bool handedOver_ = false;
  // The level's reward is taken once: the plain reward or the multiplied one, never both, and a
  // second press while the coins count up or the rate-us dialog fades in takes nothing.
  bool rewardTaken_ = false;
};

}  // namespace flingblade
