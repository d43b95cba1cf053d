/*
 * Drives the game's interface: it shows and hides the screens for the current stage, fades the
 * cover between them, and runs the settings, the coin counter, the boss warning and the result
 * screen. Most changes are tweens whose completion carries the flow on, so the callbacks hold
 * handles and look their objects up again when they run. Stage and switches live in GameState, and
 * SwitchStageUI reads the stage from there, so it must be set first. Touch blocking is set apart
 * from visibility, to keep presses away from screens that are still fading.
 */
#include "ui/GameUIController.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "audio/SoundController.h"
#include "audio/SoundManager.h"
#include "flow/AssetController.h"
#include "flow/DataController.h"
#include "flow/GameState.h"
#include "flow/GlobalController.h"
#include "flow/PreferenceKeys.h"
#include "flow/Vibration.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TweenManager.h"
#include "ui/LevelSelectorUI.h"
#include "ui/Shop.h"
#include "ui/UIFade.h"

namespace flingblade {
namespace {

engine::TweenManager& Tweens() {
  return engine::Engine::Current().Tweens();
}

// Runs next when the tween completes, or at once when there was nothing to fade (a reference the
// scene left unset), so a flow waiting on a fade never hangs.
void Then(engine::Tween* tween, std::function<void()> next) {
  // When there is a tween, next runs later, so what it captures must outlive the calling function.
  if (tween) {
    tween->SetOnComplete(std::move(next));
  } else if (next) {
    next();
  }
}

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
  // An unset handle, or one whose object is gone, gives null and the call does nothing.
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// Calls a method registered for templates on whichever component of the object has it: the
// camera is reached so, without this folder depending on the player's.
bool CallOn(const engine::Handle<engine::SceneObject>& object, const std::string& method) {
  engine::SceneObject* o = object.Get();
  if (!o) return false;
  auto& registry = engine::ComponentRegistry::Instance();
  for (engine::Component* component : o->GetComponents<engine::Component>()) {
    const engine::ComponentType* type = registry.TypeOf(*component);
    // The first component whose type has the method gets the call, and the search ends there even
    // if Invoke returns false.
    if (type && type->methods.count(method)) return registry.Invoke(*component, method);
  }
  return false;
}

int SavedCoin() {
  DataController* data = DataController::Instance();
  return data ? data->Data.Coin : 0;
}

void StoreFlag(const std::string& key, bool on) {
  engine::PreferenceStore::SetInt(key, on ? 1 : 0);
}

constexpr float kCoverFadeOut = 0.4f;

// The boss warning's four flashes, in real time so they keep their pace while the game is slowed.
struct FlashStep {
  float to, seconds, delay;
};
// Each entry is target alpha, fade time and the delay before it. Odd steps fade to 0, so a run
// ends hidden; fades of 8 * 0.15 and delays of 0.5 make about 1.7 seconds in all.
constexpr FlashStep kFlashes[] = {{1, 0.15f, 0}, {0, 0.15f, 0.2f}, {1, 0.15f, 0}, {0, 0.15f, 0.1f},
                                  {1, 0.15f, 0}, {0, 0.15f, 0.1f}, {1, 0.15f, 0}, {0, 0.15f, 0.1f}};
// Index 7 of the eight steps; it follows the table when steps are added or taken out.
constexpr size_t kLastFlash = std::size(kFlashes) - 1;

using Fader = std::function<engine::Tween*(float to, float seconds)>;

// Each step starts when the one before it completes; atLast runs as the last step starts.
void RunFlashes(Fader fade, size_t index, std::function<void()> atLast) {
  if (index == kLastFlash && atLast) atLast();
  const FlashStep& step = kFlashes[index];
  engine::Tween* tween = fade(step.to, step.seconds);
  // Without a tween nothing would start the next step, so the run ends here.
  if (!tween) return;
  tween->SetIgnoreTimeScale(true).SetDelay(step.delay);
  if (index < kLastFlash) {
    // Captured by value, as this call has returned long before the tween completes.
    tween->SetOnComplete([fade, index, atLast] { RunFlashes(fade, index + 1, atLast); });
  }
}

}  // namespace

// True when the screen is narrower for its height than the reference. With a reference of 1080 x
// 1920 (0.5625), a screen of 1080 x 2400 (0.45) would match the width. The height is tested first
// because it is the divisor.
bool GameUIController::IsUIMatchWidth() {
  const glm::ivec2 screen = engine::Input::ScreenSize();
  if (screen.y <= 0) return false;
  const glm::vec2 reference = GameState::Get().FixedStageResolution;
  return static_cast<float>(screen.x) / static_cast<float>(screen.y) < reference.x / reference.y;
}

void GameUIController::Awake() {
  SetInstance(this);
}

void GameUIController::OnDestroy() {
  Unregister(this);
}

void GameUIController::Start() {
  if (engine::ui::Text* coin = txtCoin.Get()) coin->text = std::to_string(SavedCoin());
  const GlobalController* global = GlobalController::Instance();
  const bool forTesting = global && global->ForTesting;
  // Just the flag is set: the objects in uiToToggles keep their state until ToggleUI flips it. In
  // testing it starts false, so the first press switches them on.
  isUION = !forTesting;
  SetActive(btnToggleUI, forTesting);
  MatchScreenShape();
  if (GameState::Get().IsMusicOn) {
    if (engine::AudioSource* music = backSound.Get()) music->Play();
  }
  // Tutorial() uses the same limit to fade the hint out; the two have to change together.
  if (GameState::Get().CurrentLevelIndex <= 3) {
    if (engine::ui::CanvasGroup* hint = tutorial.Get()) hint->alpha = 1.0f;
  }
}

void GameUIController::Update() {
  if (engine::Input::ScreenSize() != matchedScreen_) MatchScreenShape();
}

void GameUIController::MatchScreenShape() {
  // Remembered before the scalers are set, so Update does this once for each change of size and
  // not every frame.
  matchedScreen_ = engine::Input::ScreenSize();
  // 0 scales by the width and 1 by the height.
  const float match = IsUIMatchWidth() ? 0.0f : 1.0f;
  for (const auto& scaler : canvasScalers) {
    if (engine::ui::CanvasScaler* s = scaler.Get()) s->matchWidthOrHeight = match;
  }
}

// Brings the screens in line with CurrentStage, then clears what a finished level left behind,
// whatever the stage. With willFadeCover it also lifts the cover.
void GameUIController::SwitchStageUI(bool willFadeCover) {
  switch (GameState::Get().CurrentStage) {
    case StageScreen::LevelSelector:
      UIFade::SetShown(inGameUI.Get(), false);
      UIFade::SetShown(startUI.Get(), false);
      break;
    case StageScreen::InGame:
      UIFade::SetShown(inGameUI.Get(), true);
      NewLevelScence();
      break;
    case StageScreen::Home:
      UIFade::SetShown(inGameUI.Get(), false);
      break;
    case StageScreen::None:
      break;
  }
  if (willFadeCover) {
    engine::Handle<engine::ui::Image> image = cover;
    if (engine::Tween* fade = UIFade::Graphic(cover.Get(), 0.0f, kCoverFadeOut)) {
      // The cover goes on taking touches until it is fully clear, so none reaches a screen still
      // half hidden.
      fade->SetOnComplete([image] {
        if (auto* c = image.Get()) c->raycastTarget = false;
      });
    }
  }
  SetActive(resultLabel, false);
  if (engine::ParticleSystem* confetti = eVictory.Get()) confetti->Stop(true);
  UIFade::SetShown(resultButtons.Get(), false);
}

void GameUIController::NewLevelScence() {
  // A time of 0 sets the dimming at once; HideNewLevelScene fades it away when play begins.
  UIFade::Graphic(resultCover.Get(), 0.5f, 0.0f);
  UIFade::SetShown(startUI.Get(), true);
}

void GameUIController::HideNewLevelScene() {
  UIFade::Graphic(resultCover.Get(), 0.0f, 0.2f);
  if (engine::ui::CanvasGroup* start = startUI.Get()) start->alpha = 0.0f;
  // A scene without a follow camera is accepted silently; a camera that is set but has no such
  // method gets the warning.
  if (cameraFollow && !CallOn(cameraFollow, "StartFollow")) {
    engine::Log::Warning("The game camera '{}' has no StartFollow to call", cameraFollow->Name());
  }
  if (engine::ui::CanvasGroup* start = startUI.Get()) start->blocksRaycasts = false;
  // Called for each level: it returns at once unless isBoss is set.
  BossWarningUI();
  Tutorial();
}

void GameUIController::Tutorial() {
  if (GameState::Get().CurrentLevelIndex <= 3) UIFade::Group(tutorial.Get(), 0.0f, 0.2f);
}

void GameUIController::ShowInGameUI(int level) {
  // Passes false, so the cover stays as it is and whoever raised it has to lift it.
  SwitchStageUI(false);
  if (engine::ui::Text* caption = levelCurrent.Get())
    caption->text = "Level " + std::to_string(level);
  // Each call starts its own timer; none is cancelled by a later call.
  if (btnHint) StartSequence(AnimateHint());
}

engine::Sequence GameUIController::AnimateHint() {
  co_await engine::WaitSeconds(animateButtonHintDelay);
  // Looked up after the wait, as the button may have gone in the meantime.
  engine::SceneObject* hint = btnHint.Get();
  if (!hint) co_return;
  if (auto* animator = hint->GetComponent<engine::Animator>()) {
    animator->Play("ButtonHint");
  }
}

// Fades the cover in over duration, runs callback behind it and, with hideCover, fades it out
// again after delay. Without hideCover the cover stays opaque and keeps taking touches until
// something else lifts it, such as SwitchStageUI(true).
void GameUIController::ShowLevelBreak(Callback callback, float duration, float delay,
                                      bool hideCover) {
  // Set before the fade begins, so touches are stopped while the screen is still visible.
  if (engine::ui::Image* c = cover.Get()) c->raycastTarget = true;
  engine::Handle<GameUIController> self(this);
  Then(UIFade::Graphic(cover.Get(), 1.0f, duration),
       [self, callback = std::move(callback), duration, delay, hideCover] {
         GameUIController* ui = self.Get();
         // If this controller has gone by then, its own steps are skipped but callback still runs,
         // so the waiting flow continues.
         if (ui) {
           if (engine::ui::Text* caption = ui->levelCurrent.Get()) caption->text.clear();
           if (hideCover) {
             engine::Handle<engine::ui::Image> image = ui->cover;
             if (engine::Tween* fade = UIFade::Graphic(image.Get(), 0.0f, duration)) {
               fade->SetDelay(delay).SetOnComplete([image] {
                 if (auto* c = image.Get()) c->raycastTarget = false;
               });
             }
           }
         }
         // After the fade-out has begun, so the callback still sees an opaque cover.
         if (callback) callback();
       });
}

void GameUIController::UpdateCoin(int previousValue, int value, float duration, Callback callback) {
  engine::ui::Text* coin = txtCoin.Get();
  if (coin) {
    engine::SceneObject& object = coin->Owner();
    // Ends a pulse still running from an earlier update, so two do not work on the scale at once.
    Tweens().CancelAll(object);
    engine::Handle<engine::SceneObject> pulse(&object);
    // Grows to one and a half times in 0.05 seconds, then shrinks back to normal in 0.25.
    Tweens().Scale(object, glm::vec3(1.5f), 0.05f).SetOnComplete([pulse] {
      if (engine::SceneObject* o = pulse.Get()) Tweens().Scale(*o, glm::vec3(1.0f), 0.25f);
    });
  }
  // The count belongs to no object: StopTween and a later UpdateCoin stop only the pulse, and
  // a count already running finishes.
  engine::Handle<engine::ui::Text> text = txtCoin;
  Tweens()
      .Value(nullptr, static_cast<float>(previousValue), static_cast<float>(value), duration,
             [text](float shown) {
               // The numeric format "0": rounded half away from zero, no decimals.
               if (engine::ui::Text* t = text.Get()) t->text = std::to_string(std::lround(shown));
             })
      .SetOnComplete([callback = std::move(callback)] {
        // Runs when the count has reached value, not when the shorter pulse ends.
        if (callback) callback();
      });
}

void GameUIController::StopTween() {
  if (engine::ui::Text* coin = txtCoin.Get()) Tweens().CancelAll(coin->Owner());
}

void GameUIController::UpdateShopNoti() {
  const AssetController* assets = AssetController::Instance();
  const DataController* data = DataController::Instance();
  bool waiting = false;
  if (assets && data) {
    // True at the first item that is unlocked but not owned: with items 1 and 2 unlocked and only
    // 1 owned, item 2 gives true. Empty entries are skipped.
    auto untaken = [](const auto& items, const std::vector<int>& owned) {
      for (const auto& item : items) {
        if (!item || !item->IsUnlocked()) continue;
        if (std::find(owned.begin(), owned.end(), item->ID) == owned.end()) return true;
      }
      return false;
    };
    waiting = untaken(assets->ListSkinItemData, data->Data.SkinIDs) ||
              untaken(assets->ListHeadsetItemData, data->Data.HeadsetIDs);
  }
  // Also reached when either controller is absent, which hides the mark.
  SetActive(shopNoti, waiting);
}

void GameUIController::ShowLevelSelector() {
  if (LevelSelectorUI* selector = levelSelectorUI.Get()) selector->Show();
  if (GlobalController* global = GlobalController::Instance()) global->ShowMREC();
}

void GameUIController::HideLevelSelector() {
  // Set before the break starts, because SwitchStageUI in the callback reads it.
  GameState::Edit().CurrentStage = StageScreen::Home;
  engine::Handle<GameUIController> self(this);
  ShowLevelBreak(
      [self] {
        if (GameUIController* ui = self.Get()) {
          // The cover is opaque at this moment, so the change from selector to home screen is not
          // seen.
          if (LevelSelectorUI* selector = ui->levelSelectorUI.Get()) selector->Hide();
          ui->SwitchStageUI(false);
        }
      },
      0.3f, 0.0f, true);
  if (GlobalController* global = GlobalController::Instance()) global->ShowBanner();
}

void GameUIController::ShowSetting() {
  // The state changes when a fade ends: 2 after opening, 0 after closing. A press during the
  // opening fade therefore opens again, and one during the closing fade closes again.
  if (settingsPanelState == 2) {
    SettingOff();
    return;
  }
  // It comes back when the closing fade in SettingOff completes.
  UIFade::SetShown(shopBtn.Get(), false);
  // A second open during the opening fade starts it over, instead of racing the first one.
  if (engine::ui::CanvasGroup* panel = settingUI.Get()) Tweens().CancelAll(panel->Owner());
  engine::Handle<GameUIController> self(this);
  if (engine::Tween* fade = UIFade::Group(settingUI.Get(), 1.0f, 0.2f)) {
    fade->SetOnComplete([self] {
      if (GameUIController* ui = self.Get()) {
        ui->settingsPanelState = 2;
        // The panel takes touches once it is fully shown, so none lands during the fade.
        if (auto* panel = ui->settingUI.Get()) panel->blocksRaycasts = true;
      }
    });
  }
  if (GlobalController* global = GlobalController::Instance()) global->ShowMREC();
}

void GameUIController::SettingOff() {
  if (GlobalController* global = GlobalController::Instance()) global->ShowBanner();
  // An opening fade may still be running; cancelled, it no longer pulls the alpha up against this
  // one.
  if (engine::ui::CanvasGroup* panel = settingUI.Get()) Tweens().CancelAll(panel->Owner());
  engine::Handle<GameUIController> self(this);
  if (engine::Tween* fade = UIFade::Group(settingUI.Get(), 0.0f, 0.2f)) {
    fade->SetOnComplete([self] {
      if (GameUIController* ui = self.Get()) {
        ui->settingsPanelState = 0;
        if (auto* panel = ui->settingUI.Get()) panel->blocksRaycasts = false;
        UIFade::SetShown(ui->shopBtn.Get(), true);
      }
    });
  }
}

// The argument is ignored: the saved setting is flipped, whatever state the control reports. It
// also mutes or unmutes the sound controller, which ButtonSound does not.
void GameUIController::ToggleSound(bool) {
  GameState::Edit().IsSoundOn = !GameState::Get().IsSoundOn;
  StoreFlag(PreferenceKeys::IsSoundOn, GameState::Get().IsSoundOn);
  if (SoundController* sound = SoundController::Instance()) {
    if (GameState::Get().IsSoundOn) {
      sound->Unmute();
    } else {
      sound->Mute();
    }
  }
}

void GameUIController::ButtonSound() {
  GameState::Edit().IsSoundOn = !GameState::Get().IsSoundOn;
  StoreFlag(PreferenceKeys::IsSoundOn, GameState::Get().IsSoundOn);
}

void GameUIController::ButtonMusic() {
  GameState::Edit().IsMusicOn = !GameState::Get().IsMusicOn;
  // Stored at once, and after the flip, so the saved value is the new one.
  StoreFlag(PreferenceKeys::IsMusicOn, GameState::Get().IsMusicOn);
  if (engine::AudioSource* music = backSound.Get()) {
    if (GameState::Get().IsMusicOn) {
      music->Play();
    } else {
      music->Stop();
    }
  }
}

void GameUIController::ButtonHaptic() {
  GameState::Edit().IsHapticOn = !GameState::Get().IsHapticOn;
  StoreFlag(PreferenceKeys::IsHapticOn, GameState::Get().IsHapticOn);
}

void GameUIController::SetBtnHintActive(bool isActive) {
  SetActive(btnHint, isActive);
}

void GameUIController::ToggleUI() {
  isUION = !isUION;
  // Sets each object to the flag instead of flipping it, so objects that were out of step line up
  // again.
  for (const auto& object : uiToToggles) SetActive(object, isUION);
}

void GameUIController::StopMusic() {
  if (engine::AudioSource* music = backSound.Get()) music->Stop();
}

void GameUIController::ShowRateUs(Callback onClose, Callback onRatePositive) {
  UIRateUs* dialog = rateUI.Get();
  if (!dialog) {
    // The flow waits on one of the two: without a dialog, go on as after a plain close.
    engine::Log::Error("GameUIController has no rate-us dialog; going on without it");
    if (onClose) onClose();
    return;
  }
  // Both are replaced on each call, and before Show, so the dialog never opens with the callbacks
  // of an earlier one.
  dialog->OnClose = std::move(onClose);
  dialog->OnRatePositive = std::move(onRatePositive);
  dialog->Show();
}

void GameUIController::BossWarningUI() {
  if (!isBoss) return;
  Vibrate(engine::services::HapticPattern::Warning);
  // The flashes outlast this call, so the functions below hold handles and look the targets up
  // again at each step.
  engine::Handle<engine::ui::CanvasGroup> banner = bossUI;
  engine::Handle<engine::ui::Image> flash = redCover;
  if (engine::ui::CanvasGroup* group = banner.Get()) group->alpha = 1.0f;
  // The banner and the red flash run the same table as two separate chains, so one goes on if the
  // other has no target.
  RunFlashes([banner](float to, float seconds) { return UIFade::Group(banner.Get(), to, seconds); },
             0, nullptr);
  // The flash's last step fades the banner once more, at the same moment as its own last step.
  RunFlashes([flash](float to, float seconds) { return UIFade::Graphic(flash.Get(), to, seconds); },
             0,
             [banner] {
               if (engine::Tween* again = UIFade::Group(banner.Get(), 0.0f, 0.15f)) {
                 again->SetIgnoreTimeScale(true).SetDelay(0.1f);
               }
             });
}

void GameUIController::ShowGameEnd(bool win) {
  // First, as a panel closing brings back the screens it covered.
  CloseHomePanels();
  SetActive(resultLabel, true);
  if (win) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayWinSound();
    if (engine::ui::Image* dim = resultCover.Get()) {
      // Makes the dimming white but keeps its alpha, so the fade starts from what is on screen
      // without a jump.
      dim->color = glm::vec4(1.0f, 1.0f, 1.0f, dim->color.a);
      UIFade::Graphic(dim, 1.0f, 0.2f);
    }
    if (engine::SceneObject* next = btnNext.Get()) {
      if (engine::Tween* late =
              UIFade::Group(next->GetComponent<engine::ui::CanvasGroup>(), 1.0f, 0.1f)) {
        // The button begins to appear 3 seconds after the win, well after the rest of the result
        // screen.
        late->SetDelay(3.0f);
      } else {
        engine::Log::Error("The next button '{}' has no canvas group to fade in", next->Name());
      }
    }
    if (engine::ui::CanvasGroup* wheel = wheelGroup.Get()) {
      UIFade::Group(wheel, 1.0f, 0.2f);
      // Unlike the result buttons, the wheel takes touches from the start of its fade.
      wheel->blocksRaycasts = true;
    }
    SetActive(checkEnemyUI, false);
  } else {
    UIFade::Graphic(resultCover.Get(), 0.5f, 0.2f);
  }
  if (engine::ui::CanvasGroup* hud = inGameUI.Get()) {
    // Off at once, so the controls take no presses while they fade.
    hud->blocksRaycasts = false;
    UIFade::Group(hud, 0.0f, 0.1f);
  }
  // A level can end before the player began it, when a thrown knife or a bomb reaches the fighter
  // while the start overlay waits: that overlay is one large start control, and its tutorial
  // and level button would otherwise stay under the result screen and take its touches.
  if (engine::ui::CanvasGroup* start = startUI.Get()) {
    start->blocksRaycasts = false;
    UIFade::Group(start, 0.0f, 0.1f);
  }
  UIFade::Group(tutorial.Get(), 0.0f, 0.1f);
  if (win) {
    UIFade::Group(resultWin.Get(), 1.0f, 0.2f);
    if (engine::ui::Text* coins = coinEnd.Get()) {
      // Read from the store here, so the level's coins have to be saved before this call; with
      // nothing saved it shows "+0".
      coins->text =
          "+" + std::to_string(engine::PreferenceStore::GetInt(PreferenceKeys::CoinCurrent, 0));
    }
  } else {
    UIFade::Group(resultFail.Get(), 1.0f, 0.2f);
  }
  // Two pairs that exclude each other: next and earn after a win, replay and skip after a loss.
  SetActive(btnNext, win);
  SetActive(btnEarnX, win);
  SetActive(btnReplay, !win);
  SetActive(btnSkip, !win);
  // Touches only once the buttons are fully shown: no press lands during the fade-in.
  engine::Handle<engine::ui::CanvasGroup> buttons = resultButtons;
  Then(UIFade::Group(buttons.Get(), 1.0f, 0.2f), [buttons] {
    if (auto* group = buttons.Get()) group->blocksRaycasts = true;
  });
}

void GameUIController::CloseHomePanels() {
  // Any alpha above 0 counts as shown, so a panel still fading in or out is closed too.
  auto shown = [](const engine::ui::CanvasGroup* group) { return group && group->alpha > 0.0f; };
  // Calls SettingOff directly: ShowSetting would open the panel if its opening fade had not
  // finished.
  if (shown(settingUI.Get())) SettingOff();
  if (Shop* shop = Owner().GetComponentInChildren<Shop>(); shop && shown(shop->canvasGroup.Get())) {
    shop->Hide();
  }
  if (LevelSelectorUI* selector = levelSelectorUI.Get();
      selector && shown(selector->canvasGroup.Get())) {
    selector->Hide();
  }
}

void GameUIController::ClearResultScreen(Callback callback) {
  UIFade::Graphic(resultCover.Get(), 0.0f, 0.2f);
  SetActive(resultLabel, false);
  if (engine::ParticleSystem* confetti = eVictory.Get()) {
    confetti->Stop(true, engine::StopBehaviour::StopEmittingAndClear);
  }
  if (engine::ui::CanvasGroup* buttons = resultButtons.Get()) {
    // The delay of 0.2 and the fade of 0.2 end together with the 0.4 second shrink below.
    if (engine::Tween* fade = UIFade::Group(buttons, 0.0f, 0.2f)) fade->SetDelay(0.2f);
    buttons->blocksRaycasts = false;
    Tweens().Scale(buttons->Owner(), glm::vec3(0.0f), 0.4f);
  }
  if (engine::ui::Image* c = cover.Get()) c->raycastTarget = true;
  // The cover takes 0.5 seconds, longer than the buttons' 0.4, so callback runs when they are gone
  // and the screen is covered. With no cover it runs at once.
  Then(UIFade::Graphic(cover.Get(), 1.0f, 0.5f), [callback = std::move(callback)] {
    if (callback) callback();
  });
}

void GameUIController::SetEndResultLabelActive(bool win, bool isActive) {
  SetActive(resultLabel, isActive);
  UIFade::Group(win ? resultWin.Get() : resultFail.Get(), 1.0f, isActive ? 0.2f : 0.0f);
}

void GameUIController::ShowConfetti() {
  if (engine::ParticleSystem* confetti = eVictory.Get()) confetti->Play(static_cast<bool>(btnNext));
}

}  // namespace flingblade
