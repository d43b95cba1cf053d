#pragma once
// The game scene's interface: the fade cover between screens, the start overlay, the heads-up
// display (level caption, coins, enemy counter, hint), the settings panel and its switches, the
// tutorial hint, the boss warning, the level selector's show and hide, the rate-us call and the
// end-of-level screen. The stage flow decides when each change happens; this says how it looks.
//
// Fades run in game time unless marked real time. Its references are the scene's; the code never
// assigns them. One live instance, replaced by the controller of each newly loaded game scene.

#include <functional>
#include <string>
#include <vector>

#include "flow/StageScreens.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LevelSelectorUI.h"
#include "ui/UIButton.h"
#include "ui/UIRateUs.h"
#include "ui/UIToggleSpriteSwap.h"

namespace flingblade {

class GameUIController : public engine::Component,
                         public engine::SingleInstance<GameUIController>,
                         public StageScreens {
 public:
  using Callback = StageScreens::Callback;
  template <class T>
  using Ref = engine::Handle<T>;
  using ObjectRef = engine::Handle<engine::SceneObject>;

  std::vector<Ref<engine::ui::CanvasScaler>> canvasScalers;
  Ref<engine::ui::Image> cover;
  Ref<UIRateUs> rateUI;
  ObjectRef btnToggleUI;
  std::vector<ObjectRef> uiToToggles;
  ObjectRef shopNoti;
  Ref<engine::ui::CanvasGroup> startUI;
  Ref<engine::ui::CanvasGroup> shopBtn;
  // The game camera: told to start following (its StartFollow) when play begins.
  ObjectRef cameraFollow;
  Ref<engine::AudioSource> backSound;
  Ref<engine::ui::CanvasGroup> tutorial;
  std::vector<Ref<engine::ui::Text>> txtProgress;
  Ref<engine::ui::Text> txtCoin;
  Ref<engine::ui::CanvasGroup> inGameUI;
  Ref<engine::ui::Image> resultCover;
  ObjectRef resultLabel;
  ObjectRef endChar;
  Ref<engine::ui::CanvasGroup> resultButtons;
  Ref<engine::ui::CanvasGroup> wheelGroup;
  ObjectRef btnNext;  // carries a canvas group
  ObjectRef btnReplay;
  ObjectRef btnEarnX;
  ObjectRef btnSkip;
  Ref<engine::ui::CanvasGroup> resultWin;
  Ref<engine::ui::CanvasGroup> resultFail;
  Ref<engine::ParticleSystem> eVictory;
  Ref<engine::ui::Text> coinEnd;
  // The level's enemy counter display; hidden on a won result screen.
  ObjectRef checkEnemyUI;
  Ref<engine::ui::Text> levelCurrent;
  Ref<UIButton> btnSettings;
  Ref<UIToggleSpriteSwap> btnSound;
  Ref<UIToggleSpriteSwap> btnMusic;
  Ref<UIToggleSpriteSwap> btnHaptic;
  Ref<engine::ui::CanvasGroup> bossUI;
  Ref<engine::ui::Image> redCover;
  bool isBoss = false;
  Ref<engine::ui::CanvasGroup> settingUI;
  bool isUION = true;
  int settingsPanelState = 0;  // 0 closed (or opening), 2 open
  ObjectRef btnHint;           // optional; plays its animator's "ButtonHint" state
  Ref<LevelSelectorUI> levelSelectorUI;
  float animateButtonHintDelay = 4.0f;

  // True when the screen is narrower than the reference 1080 x 1920 (ratio below 0.5625).
  static bool IsUIMatchWidth();

  void Awake() override;
  void Start() override;
  // A desktop window can change its shape while a scene runs; the scalers follow it.
  void Update() override;
  void OnDestroy() override;

  void SwitchStageUI(bool willFadeCover) override;
  void NewLevelScence();
  void HideNewLevelScene();
  void ShowInGameUI(int level) override;
  void ShowLevelBreak(Callback callback, float duration, float delay, bool hideCover) override;
  void UpdateCoin(int previousValue, int value, float duration, Callback callback) override;
  void StopTween() override;
  void UpdateShopNoti();
  void ShowLevelSelector() override;
  void HideLevelSelector() override;
  void ShowSetting();
  void SettingOff();
  void ToggleSound(bool isOn);
  void ButtonSound();
  void ButtonMusic();
  void ButtonHaptic();
  void SetBtnHintActive(bool isActive);
  void ToggleUI();
  void StopMusic() override;
  void ShowRateUs(Callback onClose, Callback onRatePositive) override;
  void SetBossLevel(bool boss) override { isBoss = boss; }

  // The end-of-level screen.
  void ShowGameEnd(bool win) override;
  void ClearResultScreen(Callback callback) override;
  void SetEndResultLabelActive(bool win, bool isActive);
  void ShowConfetti() override;

 private:
  void Tutorial();
  void BossWarningUI();
  engine::Sequence AnimateHint();
  void MatchScreenShape();
  // The shop, the settings panel and the level selector, when a level ends under them (before
  // the player began it): they would cover the result.
  void CloseHomePanels();

  glm::ivec2 matchedScreen_{0, 0};
};

}  // namespace flingblade
