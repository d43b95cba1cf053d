// The game screens controller on the interface prefab: its start-up, the stage switch and the
// cover's fades, the level break, the coin counter, the settings panel and switches, and the
// boss warning, each checked at known frames.

#include <map>
#include <set>

#include "audio/SoundController.h"
#include "ui/Needle.h"

#include "flow/GameState.h"
#include "flow/PreferenceKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/services/Haptics.h"
#include "tests/ui_game/GameScreensFixture.h"

namespace flingblade::testing {
namespace {

// Keeps the patterns in the order played instead of vibrating, so a test can compare the whole
// list.
class RecordingHaptics : public engine::services::Haptics {
 public:
  void Initialize() override {}
  void Play(engine::services::HapticPattern pattern) override { played.push_back(pattern); }
  std::vector<engine::services::HapticPattern> played;
};

class GameScreensTest : public GameScreensFixture {
 protected:
  float CoverAlpha() const { return ui->cover->color.a; }
};

TEST_F(GameScreensTest, ThePrefabStartsCoveredWithEverythingElseHidden) {
  ASSERT_TRUE(Build());
  EXPECT_EQ(GameUIController::Instance(), ui);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Every reference the controller needs is wired; the camera, the confetti and the ending
  // character are the game scene's to give.
  EXPECT_TRUE(ui->cover && ui->rateUI && ui->btnToggleUI && ui->shopNoti && ui->startUI &&
              ui->shopBtn && ui->backSound && ui->tutorial && ui->txtCoin && ui->inGameUI &&
              ui->resultCover && ui->resultLabel && ui->resultButtons && ui->wheelGroup &&
              ui->btnNext && ui->btnReplay && ui->btnEarnX && ui->btnSkip && ui->resultWin &&
              ui->resultFail && ui->coinEnd && ui->checkEnemyUI && ui->levelCurrent &&
              ui->btnSettings && ui->btnSound && ui->btnMusic && ui->btnHaptic && ui->bossUI &&
              ui->redCover && ui->settingUI && ui->btnHint && ui->levelSelectorUI);
  ASSERT_EQ(ui->canvasScalers.size(), 1u);
  EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
  EXPECT_TRUE(ui->cover->raycastTarget);
  // A hidden group must also let touches through, so alpha and blocksRaycasts are checked
  // together.
  for (auto* group :
       {ui->startUI.Get(), ui->inGameUI.Get(), ui->resultButtons.Get(), ui->wheelGroup.Get(),
        ui->resultWin.Get(), ui->resultFail.Get(), ui->bossUI.Get(), ui->settingUI.Get()}) {
    EXPECT_EQ(group->alpha, 0.0f) << group->Owner().Name();
    EXPECT_FALSE(group->blocksRaycasts) << group->Owner().Name();
  }
  EXPECT_EQ(ui->btnNext->GetComponent<engine::ui::CanvasGroup>()->alpha, 0.0f);
  EXPECT_FALSE(ui->resultLabel->ActiveSelf());
  EXPECT_FALSE(ui->btnToggleUI->ActiveSelf()) << "not in test mode";
  EXPECT_TRUE(ui->isUION);
  EXPECT_EQ(ui->txtCoin->text, "0");
  // 0 is closed and 2 is fully open; while the panel is still opening the state stays at 0.
  EXPECT_EQ(ui->settingsPanelState, 0);
}

TEST_F(GameScreensTest, StartUpMatchesTheScreenShapeShowsTheTutorialAndStartsTheMusic) {
  struct Case {
    const char* name;
    glm::ivec2 screen;
    int level;
    bool musicOn;
    float match;
    float tutorial;
  };
  // The dividing line is the reference shape, 1080 / 1920 = 0.5625. At that ratio or wider the
  // match is 1 (1536 / 2048 = 0.75), below it 0 (1080 / 2340 is about 0.46, 1079 / 1920 about
  // 0.562). The tutorial shows on levels 1 and 3 and not on 4 and 12.
  const Case cases[] = {
      {"the reference shape matches height", {1080, 1920}, 1, true, 1, 1},
      {"a narrower phone matches width", {1080, 2340}, 3, false, 0, 1},
      {"a wider tablet matches height", {1536, 2048}, 4, true, 1, 0},
      {"one pixel narrower matches width", {1079, 1920}, 12, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Screen, level and music flag are set before Build, whose single frame runs the Starts that
    // depend on them.
    engine::Input::SetScreenSize(c.screen);
    GameState::Edit().CurrentLevelIndex = c.level;
    GameState::Edit().IsMusicOn = c.musicOn;
    ASSERT_TRUE(Build());
    EXPECT_EQ(ui->canvasScalers[0]->matchWidthOrHeight, c.match) << c.name;
    EXPECT_EQ(ui->tutorial->alpha, c.tutorial) << c.name;
    EXPECT_EQ(ui->backSound->IsPlaying(), c.musicOn) << c.name;
    engine::Destroy(root);
    headless.Step();
  }
}

// A desktop window narrowed or widened while a level waits: the interface keeps fitting it.
TEST_F(GameScreensTest, AWindowThatChangesShapeIsMatchedAgain) {
  engine::Input::SetScreenSize({1080, 1920});
  ASSERT_TRUE(Build());
  // 400 / 900 is about 0.44, narrower than 0.5625, and 800 / 600 is about 1.33, wider; one frame
  // is enough for each change to be noticed.
  for (const auto& [screen, match] :
       {std::pair{glm::ivec2(400, 900), 0.0f}, std::pair{glm::ivec2(800, 600), 1.0f}}) {
    engine::Input::SetScreenSize(screen);
    headless.Step();
    EXPECT_EQ(ui->canvasScalers[0]->matchWidthOrHeight, match) << screen.x << "x" << screen.y;
  }
}

TEST_F(GameScreensTest, InTestModeTheInterfaceSwitchShowsAndHidesTheDisplay) {
  engine::SceneObject* global = engine::CreateObject("Global");
  global->AddComponent<GlobalController>()->ForTesting = true;
  ASSERT_TRUE(Build());
  Reveal(StageScreen::Home);
  EXPECT_TRUE(ui->btnToggleUI->ActiveSelf());
  EXPECT_FALSE(ui->isUION);
  Tap(*ui->btnToggleUI);
  EXPECT_TRUE(ui->isUION);
  EXPECT_TRUE(ui->inGameUI->Owner().ActiveSelf());
  ui->ToggleUI();
  EXPECT_FALSE(ui->inGameUI->Owner().ActiveSelf());
}

TEST_F(GameScreensTest, EachStageShowsItsScreensAndTheCoverFadesOutOverPointFourSeconds) {
  struct Case {
    StageScreen stage;
    bool inGame;
    bool start;
  };
  // Of these three stages only InGame shows the display and the start overlay; the other two hide
  // both.
  const Case cases[] = {{StageScreen::InGame, true, true},
                        {StageScreen::Home, false, false},
                        {StageScreen::LevelSelector, false, false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Build());
    GameState::Edit().CurrentStage = c.stage;
    ui->SwitchStageUI(true);
    const int stage = static_cast<int>(c.stage);
    // No frame has run since the switch: the groups change at once, and only the cover takes time.
    EXPECT_EQ(ui->inGameUI->alpha, c.inGame ? 1.0f : 0.0f) << stage;
    EXPECT_EQ(ui->inGameUI->blocksRaycasts, c.inGame) << stage;
    EXPECT_EQ(ui->startUI->alpha, c.start ? 1.0f : 0.0f) << stage;
    EXPECT_EQ(ui->startUI->blocksRaycasts, c.start) << stage;
    EXPECT_FALSE(ui->resultLabel->ActiveSelf());
    headless.Step(12);  // 0.2 s
    // 12 of the 24 frames that 0.4 s take at 60 frames a second, so a straight fade stands at 1 -
    // 12 / 24 = 0.5.
    EXPECT_NEAR(CoverAlpha(), 0.5f, 1e-4f) << stage;
    EXPECT_TRUE(ui->cover->raycastTarget) << "catches touches until the fade is over";
    headless.Step(12);
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
    headless.Step();
    EXPECT_FALSE(ui->cover->raycastTarget);
    engine::Destroy(root);
    headless.Step();
  }
}

TEST_F(GameScreensTest, TheStartOverlayDimsTheLevelUntilATapBeginsPlay) {
  GameState::Edit().CurrentLevelIndex = 2;
  ASSERT_TRUE(Build());
  // Reveal runs the cover's fade to its end first; while the cover catches touches, the tap below
  // would not reach the overlay.
  Reveal(StageScreen::InGame);
  ui->ShowInGameUI(2);
  EXPECT_EQ(ui->levelCurrent->text, "Level 2");
  EXPECT_FLOAT_EQ(ui->resultCover->color.a, 0.5f);
  EXPECT_FLOAT_EQ(ui->tutorial->alpha, 1.0f);
  Tap(ui->startUI->Owner());
  EXPECT_EQ(ui->startUI->alpha, 0.0f);
  EXPECT_FALSE(ui->startUI->blocksRaycasts);
  headless.Step(5);  // with the release's frame, 0.1 s of the 0.2 s fades
  // The release's frame and these 5 make 6 of 12 frames: the dim goes from 0.5 to 0.25 and the
  // tutorial from 1 to 0.5.
  EXPECT_NEAR(ui->resultCover->color.a, 0.25f, 1e-4f);
  EXPECT_NEAR(ui->tutorial->alpha, 0.5f, 1e-4f);
  headless.Step(7);
  EXPECT_FLOAT_EQ(ui->resultCover->color.a, 0.0f);
  EXPECT_FLOAT_EQ(ui->tutorial->alpha, 0.0f);
}

// The home screen's buttons sit above the tap-to-play overlay: they take their clicks, and only
// a tap elsewhere begins play.
TEST_F(GameScreensTest, TheHomeScreensButtonsTakeTheirClicksAboveTheStartOverlay) {
  ASSERT_TRUE(Build());
  Reveal(StageScreen::InGame);
  ui->ShowInGameUI(1);
  headless.Step(30);
  Tap(*Find("InGameUI/SettingsButton"));
  // The panel needs 12 frames to open, so 15 leave it fully open and its state at 2.
  headless.Step(15);
  EXPECT_EQ(ui->settingsPanelState, 2) << "the gear opened the settings";
  EXPECT_TRUE(ui->startUI->blocksRaycasts) << "and play has not begun";
  ui->SettingOff();
  headless.Step(15);
  Tap(*Find("InGameUI/ShopButton/Button"));
  headless.Step(5);
  engine::ui::CanvasGroup* shop = Find("Shop")->GetComponent<engine::ui::CanvasGroup>();
  EXPECT_TRUE(shop->blocksRaycasts) << "the cart opened the shop";
  EXPECT_FALSE(ui->startUI->blocksRaycasts) << "the shop stands in for the home screen";
  Tap(*Find("Shop/TopBar/Close"));
  headless.Step(5);
  EXPECT_FALSE(shop->blocksRaycasts);
  EXPECT_TRUE(ui->startUI->blocksRaycasts) << "back home, still waiting for a tap";
  Tap(ui->startUI->Owner());
  EXPECT_FALSE(ui->startUI->blocksRaycasts) << "a tap elsewhere begins play";
}

TEST_F(GameScreensTest, TheHintButtonPlaysItsAnimationAfterItsDelay) {
  ASSERT_TRUE(Build());
  Reveal(StageScreen::InGame);
  ui->ShowInGameUI(1);
  auto* animator = ui->btnHint->GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  // The delay runs from ShowInGameUI, not from Build: the 25 frames of Reveal have already passed,
  // and the button is still idle 0.1 s before its time. The next step ends 0.1 s after it.
  headless.StepSeconds(ui->animateButtonHintDelay - 0.1f);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  headless.StepSeconds(0.2f);
  EXPECT_EQ(animator->GetCurrentStateName(), "ButtonHint");
}

TEST_F(GameScreensTest, ALevelBreakCoversTheScreenThenCallsBack) {
  struct Case {
    float duration;
    float delay;
    bool hideCover;
    bool withCallback;
  };
  // The first case is the plain one; the others leave the cover up, add a pause and a longer fade,
  // or pass an empty callback, which must not stop the break.
  const Case cases[] = {{0.3f, 0.0f, true, true},
                        {0.3f, 0.0f, false, true},
                        {0.5f, 0.25f, true, true},
                        {0.3f, 0.0f, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.duration << " s, delay " << c.delay << ", hide "
                                      << c.hideCover << ", callback " << c.withCallback);
    ASSERT_TRUE(Build());
    // A built screen starts fully covered, so the cover is cleared by hand; otherwise its rise to
    // 1 would not be tested.
    ui->cover->color.a = 0.0f;
    ui->cover->raycastTarget = false;
    ui->levelCurrent->text = "Level 9";
    int calls = 0;
    float alphaAtCall = -1;
    std::function<void()> callback;
    if (c.withCallback) {
      callback = [&] {
        ++calls;
        alphaAtCall = ui->cover->color.a;
      };
    }
    ui->ShowLevelBreak(callback, c.duration, c.delay, c.hideCover);
    EXPECT_TRUE(ui->cover->raycastTarget);
    // 0.3 s gives 18 frames and 0.5 s gives 30. Rounding matters because a float product that
    // falls just under a whole number would lose a frame in a plain cast.
    const int frames = static_cast<int>(std::lround(c.duration * 60));
    // One frame short of full cover nothing has happened yet. On the next the level text is
    // emptied and the callback runs with the cover at alpha 1, so whatever it changes is out of
    // sight.
    headless.Step(frames - 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ui->levelCurrent->text, "Level 9");
    headless.Step();
    EXPECT_EQ(calls, c.withCallback ? 1 : 0);
    if (c.withCallback) {
      EXPECT_FLOAT_EQ(alphaAtCall, 1.0f);
    }
    EXPECT_EQ(ui->levelCurrent->text, "");
    // Leaves time for the pause and the fade out with 0.05 s to spare: 0.25 + 0.5 + 0.05 = 0.8 s
    // in the third case.
    headless.StepSeconds(c.delay + c.duration + 0.05);
    EXPECT_FLOAT_EQ(CoverAlpha(), c.hideCover ? 0.0f : 1.0f);
    EXPECT_EQ(ui->cover->raycastTarget, !c.hideCover);
    EXPECT_EQ(calls, c.withCallback ? 1 : 0);
    engine::Destroy(root);
    headless.Step();
  }
}

TEST_F(GameScreensTest, TheCoinCounterCountsRoundedAndPulses) {
  ASSERT_TRUE(Build());
  engine::SceneObject& coin = ui->txtCoin->Owner();
  int done = 0;
  ui->UpdateCoin(100, 135, 0.3f, [&] { ++done; });
  headless.Step(3);  // 0.05 s: the pulse is at its largest
  EXPECT_NEAR(coin.GetTransform().LocalScale().x, 1.5f, 1e-4f);
  // The count is linear over 18 frames: at frame 6 it is 100 + 35 * 6 / 18 = 111.67, shown as 112,
  // and at frame 9 it is 117.5, shown as 118.
  const std::map<int, std::string> shown{{6, "112"}, {9, "118"}, {18, "135"}};
  int frame = 3;
  for (const auto& [at, text] : shown) {
    headless.Step(at - frame);
    frame = at;
    EXPECT_EQ(ui->txtCoin->text, text) << "frame " << at;
  }
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(coin.GetTransform().LocalScale().x, 1.0f, 1e-4f);

  // A second count 0.1 s into the first: both run, the later one's value stays.
  ui->UpdateCoin(135, 170, 0.3f, nullptr);
  headless.Step(6);
  // The first count ends at 170 on its frame 18 and the second at 205 six frames later, so the
  // last text written is the second's. 0.4 s is 24 frames, enough for both.
  ui->UpdateCoin(170, 205, 0.3f, nullptr);
  headless.StepSeconds(0.4);
  EXPECT_EQ(ui->txtCoin->text, "205");

  // StopTween ends the pulse only; the count goes on to its end.
  ui->UpdateCoin(205, 240, 0.3f, [&] { ++done; });
  // Two frames in, the pulse is still growing, so a scale that stays the same afterwards proves it
  // was stopped.
  headless.Step(2);
  ui->StopTween();
  const float frozen = coin.GetTransform().LocalScale().x;
  headless.StepSeconds(0.4);
  EXPECT_EQ(coin.GetTransform().LocalScale().x, frozen);
  EXPECT_EQ(ui->txtCoin->text, "240");
  // The first and the last count each add one; the two between them had no callback.
  EXPECT_EQ(done, 2);
}

TEST_F(GameScreensTest, TheSettingsPanelOpensAndClosesOverPointTwoSeconds) {
  ASSERT_TRUE(Build());
  ui->ShowSetting();
  EXPECT_EQ(ui->shopBtn->alpha, 0.0f);
  EXPECT_FALSE(ui->shopBtn->blocksRaycasts);
  headless.Step(6);
  EXPECT_NEAR(ui->settingUI->alpha, 0.5f, 1e-4f);
  ui->ShowSetting();  // still opening: it opens again
  // The second call gives the fade its full 12 frames again: the state is still 0 after 11 of them
  // and turns 2 on the twelfth. Had the first fade gone on alone, the panel would have been open 6
  // frames after the call.
  headless.Step(11);
  EXPECT_EQ(ui->settingsPanelState, 0);
  headless.Step();
  EXPECT_FLOAT_EQ(ui->settingUI->alpha, 1.0f);
  EXPECT_EQ(ui->settingsPanelState, 2);
  EXPECT_TRUE(ui->settingUI->blocksRaycasts);

  ui->ShowSetting();  // once open it closes
  headless.Step(12);
  EXPECT_FLOAT_EQ(ui->settingUI->alpha, 0.0f);
  EXPECT_EQ(ui->settingsPanelState, 0);
  EXPECT_FALSE(ui->settingUI->blocksRaycasts);
  EXPECT_EQ(ui->shopBtn->alpha, 1.0f);
  EXPECT_TRUE(ui->shopBtn->blocksRaycasts);
}

TEST_F(GameScreensTest, TheSettingsSwitchesFlipAndStoreTheirFlags) {
  GameState::Edit().IsSoundOn = GameState::Edit().IsMusicOn = GameState::Edit().IsHapticOn = true;
  // The switch reads the stored preference and the game reads the flag, so for haptics both are
  // set to off before Build.
  engine::PreferenceStore::SetInt(PreferenceKeys::IsHapticOn, 0);
  GameState::Edit().IsHapticOn = false;
  ASSERT_TRUE(Build());
  EXPECT_TRUE(ui->btnSound->IsOn());
  EXPECT_TRUE(ui->btnMusic->IsOn());
  EXPECT_FALSE(ui->btnHaptic->IsOn()) << "each switch reads the key of its tag";
  Reveal(StageScreen::Home);
  ui->ShowSetting();
  // One frame more than the panel's 12, so that it is open and takes the taps.
  headless.Step(13);

  struct Case {
    UIToggleSpriteSwap* toggle;
    const bool* flag;
    const std::string& key;
  };
  const Case cases[] = {
      {ui->btnSound.Get(), &GameState::Get().IsSoundOn, PreferenceKeys::IsSoundOn},
      {ui->btnMusic.Get(), &GameState::Get().IsMusicOn, PreferenceKeys::IsMusicOn},
      {ui->btnHaptic.Get(), &GameState::Get().IsHapticOn, PreferenceKeys::IsHapticOn}};
  for (const Case& c : cases) {
    const bool before = *c.flag;
    Tap(c.toggle->Owner());
    EXPECT_EQ(*c.flag, !before) << c.key;
    EXPECT_EQ(c.toggle->IsOn(), !before) << c.key;
    // The default of -1 tells a key that was never written from one stored as 0.
    EXPECT_EQ(engine::PreferenceStore::GetInt(c.key, -1), before ? 0 : 1) << c.key;
    // The second tap puts flag and preference back, which leaves the music on for the checks after
    // the loop.
    Tap(c.toggle->Owner());
    EXPECT_EQ(*c.flag, before) << c.key;
    EXPECT_EQ(engine::PreferenceStore::GetInt(c.key, -1), before ? 1 : 0) << c.key;
  }
  EXPECT_TRUE(ui->backSound->IsPlaying());
  ui->ButtonMusic();
  EXPECT_FALSE(ui->backSound->IsPlaying());
  ui->ButtonMusic();
  EXPECT_TRUE(ui->backSound->IsPlaying());

  // The argument of ToggleSound is ignored: it always flips.
  ui->ToggleSound(true);
  EXPECT_FALSE(GameState::Get().IsSoundOn);
  ui->ToggleSound(true);
  EXPECT_TRUE(GameState::Get().IsSoundOn);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameScreensTest, TheBossWarningFlashesFourTimesInRealTime) {
  RecordingHaptics haptics;
  engine::services::Haptics::SetCurrent(&haptics);
  GameState::Edit().IsHapticOn = true;
  ASSERT_TRUE(Build());
  ui->isBoss = true;
  engine::Time::SetTimeScale(0.05f);  // slow motion does not slow the warning
  ui->HideNewLevelScene();
  EXPECT_EQ(haptics.played,
            std::vector<engine::services::HapticPattern>{engine::services::HapticPattern::Warning});
  EXPECT_FLOAT_EQ(ui->bossUI->alpha, 1.0f);
  // Real seconds at which both layers are fully lit, then dark again.
  struct Mark {
    int frame;
    float alpha;
  };
  // The first flash ends at frame 30 and the other three take 24 frames each: 30 + 3 * 24 = 102.
  // Each reaches full light 9 frames, 0.15 s, after its start, as in 30 + 9 = 39.
  const Mark marks[] = {{9, 1}, {30, 0}, {39, 1}, {54, 0}, {63, 1}, {78, 0}, {87, 1}, {102, 0}};
  int frame = 0;
  for (const Mark& m : marks) {
    headless.Step(m.frame - frame);
    frame = m.frame;
    EXPECT_NEAR(ui->redCover->color.a, m.alpha, 1e-4f) << "frame " << m.frame;
    EXPECT_NEAR(ui->bossUI->alpha, m.alpha, 1e-4f) << "frame " << m.frame;
  }
  headless.Step(30);
  EXPECT_FLOAT_EQ(ui->redCover->color.a, 0.0f);
  EXPECT_FLOAT_EQ(ui->bossUI->alpha, 0.0f);
  // The time scale is static and would carry over to whatever runs next.
  engine::Time::SetTimeScale(1.0f);

  // An ordinary level: no warning and no vibration.
  haptics.played.clear();
  ui->isBoss = false;
  ui->HideNewLevelScene();
  headless.Step(10);
  EXPECT_TRUE(haptics.played.empty());
  EXPECT_FLOAT_EQ(ui->bossUI->alpha, 0.0f);
  // Has to come before haptics goes out of scope, since SetCurrent was given its address.
  engine::services::Haptics::SetCurrent(nullptr);
}

}  // namespace
}  // namespace flingblade::testing

namespace flingblade::testing {
namespace {

TEST_F(GameScreensTest, AButtonClicksWithTheCommonSoundAndASilentOneDoesNot) {
  GameState::Edit().IsSoundOn = true;
  auto source = engine::Resources::Load<engine::Template>("prefabs/SoundController");
  ASSERT_TRUE(source);
  engine::SceneObject* sounds = engine::Instantiate(*source);
  ASSERT_TRUE(Build());
  Reveal(StageScreen::Home);
  SoundController* channels = sounds->GetComponent<SoundController>();
  ASSERT_TRUE(channels && channels->SfxButton);
  // Counts only channels that are playing the button clip at this moment, so another effect does
  // not change the result.
  auto clicking = [&] {
    int playing = 0;
    for (const auto& channel : channels->EffectChannels()) {
      if (channel->IsPlaying() && channel->Clip() == channels->SfxButton) ++playing;
    }
    return playing;
  };
  ui->ShowSetting();
  headless.Step(13);
  engine::SceneObject* close = Find("SettingUI/Panel/Close");
  ASSERT_TRUE(close);
  // The sound belongs to the press, so the count is read before the release.
  Press(CentreOf(*close));
  EXPECT_EQ(clicking(), 1);
  Release(CentreOf(*close));
  // Silences the first click, whose clip may still be playing and would be counted again below.
  channels->StopAllSounds();
  ui->ShowSetting();
  headless.Step(13);
  close->GetComponent<UIButton>()->soundOn = false;
  Press(CentreOf(*close));
  EXPECT_EQ(clicking(), 0);
  Release(CentreOf(*close));
}

TEST_F(GameScreensTest, TheDialsNeedleTurnsOnItsOwnBody) {
  engine::PreferenceStore::SetInt(PreferenceKeys::CoinCurrent, 20);
  ASSERT_TRUE(Build());
  Needle* needle = Find("WheelGroup/Dial/Needle")->GetComponent<Needle>();
  ASSERT_TRUE(needle && needle->rigidbody);
  std::set<int> seen;
  // 120 frames are two seconds; the set drops repeats and keeps each multiplier the needle showed.
  for (int i = 0; i < 120; ++i) {
    headless.Step();
    seen.insert(needle->multiplier);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5})) << "two seconds sweep the whole dial";
  needle->StopNeedle();
  headless.Step();
  const int kept = needle->multiplier;
  const std::string caption = needle->text->text;
  // With 20 coins and a multiplier of 3 the caption reads "+60".
  EXPECT_EQ(caption, "+" + std::to_string(20 * kept));
  // Another second would carry a moving needle on across the dial, so the same multiplier and
  // caption show that it stands still.
  headless.StepSeconds(1.0);
  EXPECT_EQ(needle->multiplier, kept);
  EXPECT_EQ(needle->text->text, caption);
}

}  // namespace
}  // namespace flingblade::testing
