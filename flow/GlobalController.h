#pragma once
// Process-wide state of the game and the facade through which it asks for advertisements, the
// rating flow and the social operations. The state is static: it survives every reload of the
// game scene. The settings flags, IsRated, IsDailyShown and LoginDay are set when the saved data
// loads.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "flow/StageScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace flingblade {

// Carries one int to whoever listens (the social operations report which one ran).
struct MissionSuccessEvent {
  std::function<void(int)> listener;
  void Invoke(int value) const {
    if (listener) listener(value);
  }
};

class GlobalController : public engine::Component {
 public:
  static GlobalController* Instance() { return instance_.Get(); }

  static inline glm::vec2 ScreenResolution{1080.0f, 1920.0f};
  static inline float StageCameraSize = 5.0f;
  static inline glm::vec2 FixedStageResolution{1080.0f, 1920.0f};
  static inline bool IsTutDone = false;
  static inline bool IsHapticOn = false;
  static inline bool IsSoundOn = false;
  static inline bool IsMusicOn = false;
  static inline bool IsDailyShown = false;
  static inline int LoginDay = 0;
  static inline bool IsRated = false;
  static inline int PlayTimes = 0;
  static inline int TotalLoseTimes = 0;
  static inline int TotalDistance = 0;
  static inline int CurrentLevelIndex = 0;
  static inline int CurrentLevelInGame = 0;
  static inline std::string StartSceneName = "Game";
  static inline int ReplayingLevel = 0;
  static inline int ReplayCount = 0;
  static inline StageScreen CurrentStage = StageScreen::None;

  // The test switch, set by the scene (or the --testing option).
  bool ForTesting = false;

  // Width over height of the screen, and the visible stage size in world units.
  static float ScreenRatio();
  static glm::vec2 ScreenSize();

  // Back to the values before any load: a fresh process (tests start each case from here).
  static void ResetState();

  void Awake() override;
  void Start() override;

  // The ad facade. All but HideBanner are dropped with NoAds or in test mode; rewarded videos are
  // never dropped, and in test mode reward at once.
  void ShowBanner();
  void HideBanner();
  void ShowMREC();
  void ShowInterstitial();
  void ShowRewardedVideo(std::function<void()> callback);

  void RateGame();
  void ShowLeaderboard();
  static void LikePageInstagram(const MissionSuccessEvent* e);
  static void FollowTwitter(const MissionSuccessEvent* e);
  static void SubscribeYoutube(const MissionSuccessEvent* e);
  static void LikePageFacebook(const MissionSuccessEvent* e);
  void ShareScore(const MissionSuccessEvent*) {}
  void MoreGames() {}
  void PurchaseNoAds(const MissionSuccessEvent*) {}
  void RestorePurchase(const MissionSuccessEvent*) {}

 private:
  bool AdsDropped() const;

  static inline engine::Handle<GlobalController> instance_;
};

}  // namespace flingblade
