// The pop-up's show and hide order in real time with its one-shot confirm, the wheel built from
// its table and spun, and the level selector's group shown and hidden by the screens.

#include "flow/GameState.h"
#include "platform/core/Time.h"
#include "tests/ui_game/GameScreensFixture.h"
#include "ui/PopUp.h"
#include "ui/WheelSpin.h"

namespace flingblade::testing {
namespace {

// Exercises the pop-up, the level selector and the prize wheel by stepping the engine and checking
// their state at chosen moments. The pop-up tests share the built interface on its home screen,
// plus an opener button that the pop-up disables while it is up. The wheel tests need no screens
// and assemble a small wheel from a three-row table. Step counts are tied to sixtieths of a
// second, so changing a widget's timing means changing the counts here.
class PopUpTest : public GameScreensFixture {
 protected:
  PopUpTest() {
    Build();
    GameState::Edit().CurrentStage = StageScreen::Home;
    ui->SwitchStageUI(true);
    // The home screen gets 25 steps to settle before the pop-up is looked up and used.
    headless.Step(25);
    popUp = Find("PopUp")->GetComponent<PopUp>();
    opener = MakeImage(MakeCanvas(), "Opener")->AddComponent<UIButton>();
    popUp->callButton = engine::Handle<UIButton>(opener);
    popUp->onShown.AddListener([this] { ++shown; });
    headless.Step();
  }

  float PanelScale() const { return popUp->content->Owner().GetTransform().LocalScale().x; }

  PopUp* popUp = nullptr;
  UIButton* opener = nullptr;
  int shown = 0;
};

TEST_F(PopUpTest, ShowAndHideRunInRealTimeInTheirOrder) {
  engine::Time::SetTimeScale(0.05f);
  popUp->Show();
  EXPECT_FALSE(opener->Enabled());
  EXPECT_TRUE(popUp->bg->Owner().ActiveSelf());
  EXPECT_EQ(popUp->bg->color, glm::vec4(0, 0, 0, 0.8f));
  EXPECT_TRUE(popUp->content->blocksRaycasts);
  // The panel opens from about 0.909 of its size and grows to full size.
  EXPECT_NEAR(PanelScale(), 1.0f / 1.1f, 1e-5f);
  // The shown event fires inside the call itself, before the opening animation has run.
  EXPECT_EQ(shown, 1);
  // Alpha is complete after these three steps but the scale needs six, so this point falls between
  // the two. At a time scale of 0.05, animation in game time would have barely begun.
  headless.Step(3);  // 0.05 s
  EXPECT_FLOAT_EQ(popUp->content->alpha, 1.0f);
  EXPECT_LT(PanelScale(), 1.0f);
  headless.Step(3);
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f);

  popUp->Hide();
  EXPECT_FALSE(popUp->content->blocksRaycasts);
  EXPECT_EQ(popUp->bg->color, glm::vec4(0.0f)) << "the backdrop clears at once";
  EXPECT_TRUE(popUp->bg->Owner().ActiveSelf());
  EXPECT_FALSE(opener->Enabled());
  // The fade-out takes six steps. After five the backdrop is still active though clear, the sixth
  // brings alpha to 0, and the one after that turns the backdrop off and the opener back on.
  headless.Step(5);
  EXPECT_TRUE(popUp->bg->Owner().ActiveSelf()) << "until the fade-out ends";
  headless.Step();
  EXPECT_FLOAT_EQ(popUp->content->alpha, 0.0f);
  EXPECT_NEAR(PanelScale(), 1.0f / 1.1f, 1e-5f);
  headless.Step();
  EXPECT_FALSE(popUp->bg->Owner().ActiveSelf());
  EXPECT_TRUE(opener->Enabled());
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(PopUpTest, TheConfirmRunsOnceAndThePanelCloses) {
  int confirmed = 0;
  popUp->SetContent("Watch a video for 100 coins?");
  EXPECT_EQ(popUp->txtContent->text, "Watch a video for 100 coins?");
  popUp->SetCallback([&] { ++confirmed; });
  popUp->Show();
  headless.Step(10);
  Tap(popUp->yesButton->Owner());
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(popUp->content->blocksRaycasts) << "the yes button also hides it";
  // Called directly this time, bypassing the hidden panel, to show that the callback was dropped
  // after its first run.
  popUp->OnCallback();
  EXPECT_EQ(confirmed, 1) << "one-shot";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PopUpTest, TheLevelSelectorGroupIsShownAndHiddenBehindTheCover) {
  engine::ui::CanvasGroup* selector = ui->levelSelectorUI->canvasGroup.Get();
  ASSERT_TRUE(selector);
  ui->ShowLevelSelector();
  EXPECT_TRUE(selector->blocksRaycasts);
  headless.Step(7);  // its 0.1 s fade
  EXPECT_EQ(selector->alpha, 1.0f);
  GameState::Edit().CurrentStage = StageScreen::LevelSelector;
  ui->HideLevelSelector();
  EXPECT_EQ(GameState::Get().CurrentStage, StageScreen::Home);
  // The cover needs 18 steps, 0.3 s, to become opaque. The stage has already changed to home, but
  // the selector must stay visible for the first 17, or the player would see it vanish.
  headless.Step(17);
  EXPECT_EQ(selector->alpha, 1.0f) << "hidden only once the cover is opaque";
  headless.Step();
  EXPECT_FALSE(selector->blocksRaycasts);
  headless.Step(7);
  EXPECT_EQ(selector->alpha, 0.0f);
  headless.Step(20);
  EXPECT_FLOAT_EQ(ui->cover->color.a, 0.0f);
}

class WheelTest : public UIGameFixture {
 protected:
  WheelTest() {
    engine::SceneObject* canvas = MakeCanvas();
    object = MakeRect(canvas, "Wheel", {0, 0}, {500, 500});
    wheel = object->AddComponent<WheelSpin>();
    auto* piece = MakeImage(object, "Piece", {0, 0}, {500, 500})->GetComponent<engine::ui::Image>();
    piece->type = engine::ui::ImageType::Filled;
    // This image is the template for the pieces: it starts disabled, and the copies made from it
    // must come out enabled.
    piece->SetEnabled(false);
    wheel->image = engine::Handle<engine::ui::Image>(piece);
    // The angles 90, 90 and 180 add up to a full circle, so the pieces leave no gap.
    wheel->wheelInfos = {
        {90, 2, {255, 0, 0, 255}}, {90, 3, {0, 255, 0, 255}}, {180, 5, {0, 0, 255, 128}}};
    wheel->timeRotate = 1.0f;
    wheel->numberOfRound = 3;
    wheel->curve.keys = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    headless.Step();
  }

  engine::SceneObject* object = nullptr;
  WheelSpin* wheel = nullptr;
};

TEST_F(WheelTest, PiecesAreBuiltFromTheTable) {
  // Each entry is the sum of the angles before it: 0, then 90, then 90 + 90 = 180.
  EXPECT_EQ(wheel->degrees, (std::vector<float>{0, 90, 180}));
  EXPECT_FALSE(wheel->image->Owner().ActiveSelf());
  std::vector<engine::ui::Image*> built;
  for (engine::Transform* child : object->GetTransform().Children()) {
    // The template stays among the children but is inactive, so this filter leaves just the built
    // pieces.
    if (child->Owner().ActiveSelf())
      built.push_back(child->Owner().GetComponent<engine::ui::Image>());
  }
  ASSERT_EQ(built.size(), 3u);
  const float turns[] = {0, 90, 180};
  // A piece fills its angle's share of the circle: 90 / 360 = 0.25 and 180 / 360 = 0.5.
  const float fills[] = {0.25f, 0.25f, 0.5f};
  const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 128 / 255.0f}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(built[i]->Enabled());
    EXPECT_NEAR(built[i]->Owner().GetTransform().LocalEulerAngles().z, turns[i], 1e-3f);
    EXPECT_FLOAT_EQ(built[i]->fillAmount, fills[i]);
    EXPECT_EQ(built[i]->color, colours[i]);
  }
  struct Case {
    float x;
    int piece;
  };
  // The upper edge belongs to the piece: 90 is still piece 0 and 91 is piece 1.
  for (const Case& c :
       {Case{1, 0}, Case{90, 0}, Case{91, 1}, Case{180, 1}, Case{181, 2}, Case{360, 2}}) {
    EXPECT_EQ(wheel->PieceAt(c.x), c.piece) << c.x;
  }
}

TEST_F(WheelTest, ASpinTurnsByTheRoundsAndTheRandomPartAndPicksItsPiece) {
  engine::ui::PointerEventData tap;
  wheel->OnPointerClick(tap);
  EXPECT_TRUE(wheel->isRotate);
  EXPECT_GE(wheel->targetAngle, 1080);
  EXPECT_LE(wheel->targetAngle, 1439);
  // Three rounds give 1080 and the random part adds 0 to 359, so the difference from 1440 lies
  // between 1 and 360. A target of 1300 leaves 140, which is piece 1.
  EXPECT_EQ(wheel->id, wheel->PieceAt(static_cast<float>(1440 - wheel->targetAngle)));
  // The spin lasts 1 s, so 1.2 s is enough for it to come to rest.
  headless.StepSeconds(1.2);
  const float expected = static_cast<float>(wheel->targetAngle % 360);
  const float z = object->GetTransform().LocalEulerAngles().z;
  // Adding 360 before the remainder brings a negative angle into the same 0 to 360 range as the
  // expected one.
  EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), expected, 0.5f);
}

}  // namespace
}  // namespace flingblade::testing
