/*
 * Ties the names used in interface templates to the C++ components, their fields and the methods a
 * button can call, and prepares the interface layer with the game's sprites. RegisterGameUITypes
 * fills the one shared ComponentRegistry entry by entry and installs the lookup through which the
 * stage flow reaches its screens. InstallGameUI works on an engine and makes the sprites instead.
 * A component member that has no line in its entry is out of reach for templates through this
 * registry, so a new field or button action needs a line here as well as in its class.
 */
#include "ui/GameUIRegistration.h"

#include "flow/Implementation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/ParticleFieldTraits.h"
#include "platform/ui/UIRegistration.h"
#include "ui/BackKeyHandler.h"
#include "ui/BackKeyPanel.h"
#include "ui/GameSprites.h"
#include "ui/GameUIController.h"
#include "ui/HintGhost.h"
#include "ui/LevelItem.h"
#include "ui/LevelSelectorUI.h"
#include "ui/LevelSelectorWidget.h"
#include "ui/Needle.h"
#include "ui/PauseMenu.h"
#include "ui/PopUp.h"
#include "ui/Shop.h"
#include "ui/ShopItem.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIButton.h"
#include "ui/UILevelProgress.h"
#include "ui/UIRateUs.h"
#include "ui/UIToggleSpriteSwap.h"
#include "ui/WheelPiece.h"
#include "ui/WheelSpin.h"

namespace flingblade {

// The stage flow is given a function instead of a pointer, because the live GameUIController is
// replaced with each newly loaded game scene and none has to exist yet at registration. The
// function asks for the current instance when it runs. The interface layer's own types are
// registered before the game's.
void RegisterGameUITypes() {
  engine::ui::RegisterUITypes();
  // Where the stage flow finds the screens it drives.
  Implementation<StageScreens>::Install(
      []() -> StageScreens* { return GameUIController::Instance(); });
  // Each entry below pairs a string with a member pointer, and the compiler checks only the
  // pointer. Renaming a C++ member stops the build here, and the string can stay as it was.
  // Changing a string still compiles, but templates that use the old name no longer match it.
  auto& registry = engine::ComponentRegistry::Instance();

  // This is the base entry that UIButton and UIToggleSpriteSwap name as text in their Inherits
  // calls, so changing this string means changing both of those too. The press and drag limits are
  // separate fields for X and Y, so each axis is set on its own.
  registry.Register<UIBaseInteractive>("UIBaseInteractive")
      .Field("draggableRoot", &UIBaseInteractive::draggableRoot)
      .Field("IsOneTimeInteractable", &UIBaseInteractive::IsOneTimeInteractable)
      .Field("onPress", &UIBaseInteractive::onPress)
      .Field("onFingerDown", &UIBaseInteractive::onFingerDown)
      .Field("onFingerUp", &UIBaseInteractive::onFingerUp)
      .Field("maxPressThresholdX", &UIBaseInteractive::maxPressThresholdX)
      .Field("maxPressThresholdY", &UIBaseInteractive::maxPressThresholdY)
      .Field("maxDragThresholdX", &UIBaseInteractive::maxDragThresholdX)
      .Field("maxDragThresholdY", &UIBaseInteractive::maxDragThresholdY);

  // Only what a button adds to the base is listed. The avatar field appears here and again under
  // UIToggleSpriteSwap because the base entry has none.
  registry.Register<UIButton>("UIButton")
      .Inherits("UIBaseInteractive")
      .Field("avatar", &UIButton::avatar)
      .Field("spritePressed", &UIButton::spritePressed)
      .Field("soundOn", &UIButton::soundOn)
      .Field("sfxPress", &UIButton::sfxPress);

  // GameUIController's sound, music and haptic switches are of this type. OnValueChange is
  // registered as a field, the outgoing side that a template fills in, while Toggle and SetIsOn
  // are methods, the incoming side that other controls call.
  registry.Register<UIToggleSpriteSwap>("UIToggleSpriteSwap")
      .Inherits("UIBaseInteractive")
      .Field("avatar", &UIToggleSpriteSwap::avatar)
      .Field("spriteOn", &UIToggleSpriteSwap::spriteOn)
      .Field("spriteOff", &UIToggleSpriteSwap::spriteOff)
      .Field("OnValueChange", &UIToggleSpriteSwap::OnValueChange)
      .Method("Toggle", &UIToggleSpriteSwap::Toggle)
      .Method("SetIsOn", &UIToggleSpriteSwap::SetIsOn);

  registry.Register<PopUp>("PopUp")
      .Field("bg", &PopUp::bg)
      .Field("content", &PopUp::content)
      .Field("txtContent", &PopUp::txtContent)
      .Field("callButton", &PopUp::callButton)
      .Field("yesButton", &PopUp::yesButton)
      .Field("onShown", &PopUp::onShown)
      .Method("Show", &PopUp::Show)
      .Method("Hide", &PopUp::Hide)
      .Method("SetContent", &PopUp::SetContent)
      .Method("OnCallback", &PopUp::OnCallback);

  registry.Register<UILevelProgress>("UILevelProgress")
      .Field("fill", &UILevelProgress::fill)
      .Field("starsPass", &UILevelProgress::starsPass);

  registry.Register<UIRateUs>("UIRateUs")
      .Field("canvas", &UIRateUs::canvas)
      .Field("content", &UIRateUs::content)
      .Field("txtSay", &UIRateUs::txtSay)
      .Field("stars", &UIRateUs::stars)
      .Method("Show", &UIRateUs::Show)
      .Method("OnStarChosen", &UIRateUs::OnStarChosen)
      .Method("Close", &UIRateUs::Close);

  registry.Register<Needle>("Needle")
      .Field("rigidbody", &Needle::rigidbody)
      .Field("speed", &Needle::speed)
      .Field("text", &Needle::text)
      .Method("StopNeedle", &Needle::StopNeedle);

  // No method is listed, so a template can set up the wheel's timing, rounds and curve, but a
  // button cannot start a spin by name through this entry. The same holds for Needle's counterpart
  // above in reverse: StopNeedle is listed there and can be wired.
  registry.Register<WheelSpin>("WheelSpin")
      .Field("wheelInfos", &WheelSpin::wheelInfos)
      .Field("image", &WheelSpin::image)
      .Field("timeRotate", &WheelSpin::timeRotate)
      .Field("numberOfRound", &WheelSpin::numberOfRound)
      .Field("curve", &WheelSpin::curve);

  registry.Register<WheelPiece>("WheelPiece").Field("multiplier", &WheelPiece::multiplier);

  registry.Register<ShopItem>("ShopItem")
      .Field("avatar", &ShopItem::avatar)
      .Field("btnWatchAds", &ShopItem::btnWatchAds)
      .Field("btnUse", &ShopItem::btnUse)
      .Field("select", &ShopItem::select)
      .Field("txtUC", &ShopItem::txtUC)
      .Field("btnPurchase", &ShopItem::btnPurchase)
      .Field("btnPurchaseCanvasGroup", &ShopItem::btnPurchaseCanvasGroup)
      .Field("txtCost", &ShopItem::txtCost)
      .Field("txtUnlockAtLevel", &ShopItem::txtUnlockAtLevel)
      .Method("OnSelect", &ShopItem::OnSelect)
      .Method("OnUse", &ShopItem::OnUse)
      .Method("OnPurchase", &ShopItem::OnPurchase)
      .Method("WatchAds", &ShopItem::WatchAds);

  registry.Register<Shop>("Shop")
      .Field("characterBase", &Shop::characterBase)
      .Field("cellTemplate", &Shop::cellTemplate)
      .Field("canvasGroup", &Shop::canvasGroup)
      .Field("grids", &Shop::grids)
      .Field("scrolls", &Shop::scrolls)
      .Field("tabCanvasGroups", &Shop::tabCanvasGroups)
      .Field("tabContents", &Shop::tabContents)
      .Field("hiddenWhileOpen", &Shop::hiddenWhileOpen)
      .Method("Show", &Shop::Show)
      .Method("Hide", &Shop::Hide)
      .Method("OnTabSelect", &Shop::OnTabSelect)
      .Method("Refresh", &Shop::Refresh);

  // PlayHint has no line here, so a button wired by name reaches the ghost drag through ShowHint,
  // which asks for the rewarded video first. Adding PlayHint would open a way to the hint without
  // the video.
  registry.Register<HintGhost>("HintGhost")
      .Field("hand", &HintGhost::hand)
      .Method("ShowHint", &HintGhost::ShowHint)
      .Method("Stop", &HintGhost::Stop);
  registry.Register<LevelItem>("LevelItem")
      .Field("currentMark", &LevelItem::currentMark)
      .Field("checkMark", &LevelItem::checkMark)
      .Field("buttonScript", &LevelItem::buttonScript)
      .Field("lockMark", &LevelItem::lockMark)
      .Field("txtLevel", &LevelItem::txtLevel)
      .Method("OnPlay", &LevelItem::OnPlay);

  // Show and Hide act on the selector itself. GameUIController registers ShowLevelSelector and
  // HideLevelSelector as a second route, and a button wired to the methods here bypasses whatever
  // the controller does around them.
  registry.Register<LevelSelectorUI>("LevelSelectorUI")
      .Field("canvasGroup", &LevelSelectorUI::canvasGroup)
      .Field("content", &LevelSelectorUI::content)
      .Field("grid", &LevelSelectorUI::grid)
      .Field("cellTemplate", &LevelSelectorUI::cellTemplate)
      .Field("scroll", &LevelSelectorUI::scroll)
      .Method("Show", &LevelSelectorUI::Show)
      .Method("Hide", &LevelSelectorUI::Hide);

  registry.Register<LevelSelectorWidget>("LevelSelectorWidget")
      .Field("inpLevel", &LevelSelectorWidget::inpLevel)
      .Method("OnLevelInput", &LevelSelectorWidget::OnLevelInput)
      .Method("OnLevelAlter", &LevelSelectorWidget::OnLevelAlter)
      .Method("LoadSelectedLevel", &LevelSelectorWidget::LoadSelectedLevel);

  // onBack is a field, so what the back key does for a panel is chosen in the template and needs
  // no new method here.
  registry.Register<BackKeyPanel>("BackKeyPanel")
      .Field("group", &BackKeyPanel::group)
      .Field("onBack", &BackKeyPanel::onBack);
  // The entry has neither fields nor methods: registering the bare name is enough for a template
  // to attach the component, and there is nothing to configure on it.
  registry.Register<BackKeyHandler>("BackKeyHandler");
  registry.Register<PauseMenu>("PauseMenu")
      .Field("group", &PauseMenu::group)
      .Method("Pause", &PauseMenu::Pause)
      .Method("Resume", &PauseMenu::Resume)
      .Method("RestartLevel", &PauseMenu::RestartLevel)
      .Method("GoHome", &PauseMenu::GoHome);

  using UI = GameUIController;
  // Two public data members are left out on purpose of this list's reach: isUION and
  // settingsPanelState are run-time state, and their starting values come from the code.
  // ShowLevelBreak, UpdateCoin, ShowRateUs and ClearResultScreen take callbacks and have no line
  // either, so they are called from C++. isBoss can be set by a template, but SetBossLevel
  // overwrites it at run time.
  registry.Register<UI>("GameUIController")
      .Field("canvasScalers", &UI::canvasScalers)
      .Field("cover", &UI::cover)
      .Field("rateUI", &UI::rateUI)
      .Field("btnToggleUI", &UI::btnToggleUI)
      .Field("uiToToggles", &UI::uiToToggles)
      .Field("shopNoti", &UI::shopNoti)
      .Field("startUI", &UI::startUI)
      .Field("shopBtn", &UI::shopBtn)
      .Field("cameraFollow", &UI::cameraFollow)
      .Field("backSound", &UI::backSound)
      .Field("tutorial", &UI::tutorial)
      .Field("txtProgress", &UI::txtProgress)
      .Field("txtCoin", &UI::txtCoin)
      .Field("inGameUI", &UI::inGameUI)
      .Field("resultCover", &UI::resultCover)
      .Field("resultLabel", &UI::resultLabel)
      .Field("endChar", &UI::endChar)
      .Field("resultButtons", &UI::resultButtons)
      .Field("wheelGroup", &UI::wheelGroup)
      .Field("btnNext", &UI::btnNext)
      .Field("btnReplay", &UI::btnReplay)
      .Field("btnEarnX", &UI::btnEarnX)
      .Field("btnSkip", &UI::btnSkip)
      .Field("resultWin", &UI::resultWin)
      .Field("resultFail", &UI::resultFail)
      .Field("eVictory", &UI::eVictory)
      .Field("coinEnd", &UI::coinEnd)
      .Field("checkEnemyUI", &UI::checkEnemyUI)
      .Field("levelCurrent", &UI::levelCurrent)
      .Field("btnSettings", &UI::btnSettings)
      .Field("btnSound", &UI::btnSound)
      .Field("btnMusic", &UI::btnMusic)
      .Field("btnHaptic", &UI::btnHaptic)
      .Field("bossUI", &UI::bossUI)
      .Field("redCover", &UI::redCover)
      .Field("isBoss", &UI::isBoss)
      .Field("settingUI", &UI::settingUI)
      .Field("btnHint", &UI::btnHint)
      .Field("levelSelectorUI", &UI::levelSelectorUI)
      .Field("animateButtonHintDelay", &UI::animateButtonHintDelay)
      .Method("SwitchStageUI", &UI::SwitchStageUI)
      .Method("HideNewLevelScene", &UI::HideNewLevelScene)
      .Method("ShowInGameUI", &UI::ShowInGameUI)
      .Method("StopTween", &UI::StopTween)
      .Method("UpdateShopNoti", &UI::UpdateShopNoti)
      .Method("ShowLevelSelector", &UI::ShowLevelSelector)
      .Method("HideLevelSelector", &UI::HideLevelSelector)
      .Method("ShowSetting", &UI::ShowSetting)
      .Method("SettingOff", &UI::SettingOff)
      .Method("ToggleSound", &UI::ToggleSound)
      .Method("ButtonSound", &UI::ButtonSound)
      .Method("ButtonMusic", &UI::ButtonMusic)
      .Method("ButtonHaptic", &UI::ButtonHaptic)
      .Method("SetBtnHintActive", &UI::SetBtnHintActive)
      .Method("ToggleUI", &UI::ToggleUI)
      .Method("StopMusic", &UI::StopMusic)
      .Method("ShowGameEnd", &UI::ShowGameEnd)
      .Method("ShowConfetti", &UI::ShowConfetti);
}

// The interface layer is installed before the game's sprites are made. Both have to be done before
// the interface prefab is loaded, since it refers to those sprites by name. The game's component
// types are not registered here; that is the separate call to RegisterGameUITypes.
void InstallGameUI(engine::Engine& engine) {
  engine::ui::InstallUI(engine);
  GameSprites::Register();
}

}  // namespace flingblade
