#pragma once
// What the stage flow asks of the game scene's screens. The screens controller of ui/
// implements it; the stage flow finds it through Implementation<StageScreens>.

#include <functional>

namespace flingblade {

class StageScreens {
 public:
  using Callback = std::function<void()>;

  virtual ~StageScreens() = default;

  // Shows the screen that GlobalController's CurrentStage names; with true the cover fades out.
  virtual void SwitchStageUI(bool willFadeCover) = 0;
  virtual void ShowInGameUI(int level) = 0;
  // Fades the cover in over duration, then calls callback (and fades out after delay if asked).
  virtual void ShowLevelBreak(Callback callback, float duration, float delay, bool hideCover) = 0;
  virtual void ShowLevelSelector() = 0;
  virtual void HideLevelSelector() = 0;
  // Counts the coin display from previousValue to value, then calls callback (may be empty).
  virtual void UpdateCoin(int previousValue, int value, float duration, Callback callback) = 0;
  virtual void StopTween() = 0;
  virtual void StopMusic() = 0;
  // Opens the rate-us dialog, which calls exactly one of the two when it closes.
  virtual void ShowRateUs(Callback onClose, Callback onRatePositive) = 0;
  virtual void ShowGameEnd(bool win) = 0;
  virtual void ClearResultScreen(Callback callback) = 0;
  virtual void ShowConfetti() = 0;
  // The level about to start is a boss level: the screens show the boss warning.
  virtual void SetBossLevel(bool isBoss) = 0;
};

}  // namespace flingblade
