/*
 * Start requests the game scene at once, but holds back its activation when an app-open ad service
 * is found. Update then works from two flags: isDoneLoading, raised by the bar or at once when
 * there is none, and isAOAClosed, raised by the ad's callback. The text sequence runs beside this
 * and affects neither.
 */
#include "flow/SplashController.h"

#include <limits>

#include "flow/AppOpenAds.h"
#include "flow/GameState.h"
#include "flow/Implementation.h"
#include "flow/PreferenceKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace flingblade {

void SplashController::Start() {
  const int opened = engine::PreferenceStore::GetInt(PreferenceKeys::AppOpenCount, 0);
  // A count read from a foreign file may sit at the top of the range: it stays there.
  appOpen = opened < std::numeric_limits<int>::max() ? opened + 1 : opened;
  engine::PreferenceStore::SetInt(PreferenceKeys::AppOpenCount, appOpen);

  loadSceneAsync = engine::Engine::Current().Scenes().LoadSceneAsync(sceneToLoad);
  showAOA = Implementation<AppOpenAds>::Find() != nullptr;
  // With no ad service, activation must be allowed here: Update releases the scene only through
  // that service or its callback.
  loadSceneAsync->SetAllowSceneActivation(!showAOA);
  GameState::Edit().StartSceneName = "Splash";

  engine::Handle<SplashController> self(this);
  if (loadingBar) {
    loadingBar->SetProgress(1.0f, 0, loadTime, [self] {
      if (self) self->isDoneLoading = true;
    });
  } else {
    engine::Log::Warning("the splash has no loading bar; the game scene takes over when loaded");
    isDoneLoading = true;
  }

  const glm::vec2 screen(engine::Input::ScreenSize());
  const glm::vec2 reference = GameState::Get().FixedStageResolution;
  for (const auto& scaler : canvasScalers) {
    // A screen narrower than the reference matches width: 1080x2400 is 0.45, below 0.5625 for a
    // 1080x1920 reference, so 0.
    if (scaler)
      scaler->matchWidthOrHeight = screen.x / screen.y < reference.x / reference.y ? 0.0f : 1.0f;
  }
  StartSequence(CycleLoadingText());
}

engine::Sequence SplashController::CycleLoadingText() {
  for (;;) {
    NextLoadingText();
    co_await engine::WaitSeconds(0.5f);
  }
}

void SplashController::NextLoadingText() {
  if (textsLoad.empty()) return;
  if (current < 0) {
    current = 0;
  } else {
    // With three texts, index 2 gives 3 >= 3 and wraps to 0.
    current = current + 1 >= static_cast<int>(textsLoad.size()) ? 0 : current + 1;
  }
  if (text) text->text = textsLoad[current];
}

void SplashController::Update() {
  AppOpenAds* appOpenAds = Implementation<AppOpenAds>::Find();
  if (loadSceneAsync && isDoneLoading) {
    if (isAOAClosed || (appOpenAds && !appOpenAds->IsShowingAd())) {
      loadSceneAsync->SetAllowSceneActivation(true);
      return;
    }
  }
  if (appOpenAds && showAOA) {
    engine::Handle<SplashController> self(this);
    // A true result clears showAOA, so the ad is not requested again; false leaves it set for
    // another try next frame.
    showAOA = !appOpenAds->ShowAOAAdIfAvailable([self] {
      if (self) self->isAOAClosed = true;
    });
  }
}

}  // namespace flingblade
