// Pressable widgets: what counts as a press after a drag, the early release of a long drag, the
// one-shot widget, and the button's and the switch's press feedback in real time.

#include "ui/UIButton.h"

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/ui_game/UIGameFixture.h"
#include "ui/UIToggleSpriteSwap.h"

namespace flingblade::testing {
namespace {

// Drives pressable widgets with simulated touches and compares their event counts, sprites,
// colours and scales with expected values. The fixture's button counts presses and finger-ups
// through listeners, and a gesture sends a press, any moves and a release, one engine step apiece.
// Tests that need another widget put it over the same area of the same canvas, where it takes the
// touch instead. Widgets are configured first and then given a step to start, because they take
// their resting look or stored state at that point.
class UIButtonTest : public UIGameFixture {
 protected:
  UIButtonTest() {
    canvas = MakeCanvas();
    // Almost the whole screen, so every drag below still ends over the button.
    object = MakeImage(canvas, "Button", {0, 0}, {1060, 1900});
    button = object->AddComponent<UIButton>();
    button->soundOn = false;
    button->onPress.AddListener([this] { ++presses; });
    button->onFingerUp.AddListener([this] { ++fingerUps; });
    // This step lets the button start before the first touch arrives.
    headless.Step();
  }

  // A touch at the centre that moves by each offset in turn, then lifts at the last one.
  void Gesture(const std::vector<glm::vec2>& offsets) {
    // With no offsets this is a plain tap: down and up at the same point.
    Press(centre);
    glm::vec2 at = centre;
    for (glm::vec2 offset : offsets) {
      // The button spans x 10 to 1070 and y 10 to 1910, so even the farthest points used, 941
      // across and 1760 up, are still on it.
      at = centre + offset;
      Drag(at);
    }
    Release(at);
  }

  const glm::vec2 centre{540, 960};
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* object = nullptr;
  UIButton* button = nullptr;
  int presses = 0;
  int fingerUps = 0;
};

TEST_F(UIButtonTest, ADragOfAHundredPixelsOnEitherAxisIsNoPress) {
  struct Case {
    const char* name;
    std::vector<glm::vec2> path;
    int presses;
    int fingerUps;
  };
  const Case cases[] = {
      {"a tap", {}, 1, 1},
      {"99 across", {{99, 0}}, 1, 1},
      {"100 across", {{100, 0}}, 0, 1},
      {"99 down", {{0, -99}}, 1, 1},
      {"100 up", {{0, 100}}, 0, 1},
      {"out and back near the start", {{150, 0}, {20, 0}}, 1, 1},
      {"400 keeps the pressed look", {{400, 0}}, 0, 1},
      // Past 400 the look lets go while the finger is down; the release raises it again.
      {"401 lets go early", {{401, 0}}, 0, 2},
      {"401 up, once however long", {{0, 401}, {0, 600}, {0, 800}}, 0, 2},
  };
  for (const Case& c : cases) {
    // One button serves every row, so both counters must start again from zero. The rows show that
    // the distance at release decides the press: 150 and then back to 20 still counts, while
    // ending at 100 does not.
    presses = fingerUps = 0;
    Gesture(c.path);
    EXPECT_EQ(presses, c.presses) << c.name;
    EXPECT_EQ(fingerUps, c.fingerUps) << c.name;
  }
}

TEST_F(UIButtonTest, AOneShotButtonIsSpentByItsFirstClickEvenACancelledOne) {
  button->IsOneTimeInteractable = true;
  Gesture({{200, 0}});  // cancelled by the drag, but it spends the button
  Gesture({});
  Gesture({});
  // Both later taps are clean, yet the count stays at zero because the cancelled click already
  // used up the single allowance.
  EXPECT_EQ(presses, 0);

  presses = 0;
  // Clearing this flag arms the button again while the one-time setting stays on, so of the next
  // two taps just the first is reported.
  button->isTapped = false;
  Gesture({});
  Gesture({});
  EXPECT_EQ(presses, 1);
}

TEST_F(UIButtonTest, PressFeedbackDipsShrinksAndHalvesTheColourInRealTime) {
  auto* image = object->GetComponent<engine::ui::Image>();
  const auto normal = engine::Resources::Load<engine::Sprite>("ui/game/button");
  const auto pressed = engine::Resources::Load<engine::Sprite>("ui/game/panel");
  ASSERT_TRUE(normal && pressed);
  image->sprite = normal;
  image->color = {0.8f, 0.6f, 0.4f, 0.9f};
  object->GetTransform().SetLocalScale(glm::vec3(2.0f));

  // A fresh button reads its resting look when it starts.
  engine::SceneObject* second = MakeImage(canvas, "Second", {0, 0}, {1060, 1900});
  second->GetComponent<engine::ui::Image>()->sprite = normal;
  second->GetComponent<engine::ui::Image>()->color = image->color;
  second->GetTransform().SetLocalScale(glm::vec3(2.0f));
  auto* feedback = second->AddComponent<UIButton>();
  feedback->soundOn = false;
  feedback->spritePressed = pressed;
  headless.Step();
  // The resting height is read after the start step and before the press, so the dip can be
  // measured against it.
  const float restY = second->GetTransform().LocalPosition().y;
  auto* face = second->GetComponent<engine::ui::Image>();

  engine::Time::SetTimeScale(0.05f);  // slow motion does not slow the feedback
  Press(centre);
  // The sprite changes in the same step as the press; colour, position and scale take time, hence
  // the wait that follows.
  EXPECT_EQ(face->sprite, pressed);
  // At a time scale of 0.05 this wait is only 0.006 s of game time, so feedback that followed game
  // time would be nowhere near its end values.
  headless.StepSeconds(0.12);
  // Each colour channel is halved from its resting value, 0.8 to 0.4, 0.6 to 0.3 and 0.4 to 0.2,
  // while alpha stays at 0.9.
  EXPECT_NEAR(face->color.r, 0.4f, 1e-4f);
  EXPECT_NEAR(face->color.g, 0.3f, 1e-4f);
  EXPECT_NEAR(face->color.b, 0.2f, 1e-4f);
  EXPECT_NEAR(face->color.a, 0.9f, 1e-4f);
  EXPECT_NEAR(second->GetTransform().LocalPosition().y, restY - 5.0f, 1e-3f);
  // The shrink is relative to the resting scale: 2.0 becomes 1.96, not 0.98.
  EXPECT_NEAR(second->GetTransform().LocalScale().x, 2.0f * 0.98f, 1e-4f);

  Release(centre);
  EXPECT_EQ(face->sprite, normal);
  headless.StepSeconds(0.12);
  EXPECT_NEAR(face->color.r, 0.8f, 1e-4f);
  EXPECT_NEAR(second->GetTransform().LocalPosition().y, restY, 1e-3f);
  EXPECT_NEAR(second->GetTransform().LocalScale().x, 2.0f, 1e-4f);
  // The time scale is global, so it is put back to normal before the test ends.
  engine::Time::SetTimeScale(1.0f);
}

// The home screen is one such button: a clear image beside the canvas group of the whole
// overlay. A touch that drags instead of tapping must leave the overlay shown and waiting.
TEST_F(UIButtonTest, ThePressColoursTheImageAndNoCanvasGroupBesideIt) {
  engine::SceneObject* overlay = MakeImage(canvas, "Overlay", {0, 0}, {1060, 1900});
  auto* group = overlay->AddComponent<engine::ui::CanvasGroup>();
  auto* face = overlay->GetComponent<engine::ui::Image>();
  // Half of zero is zero, so this face looks the same pressed or not, and the group's alpha is
  // what reveals whether the feedback touched the wrong component.
  face->color = {0, 0, 0, 0};
  overlay->AddComponent<UIButton>()->soundOn = false;
  headless.Step();
  Press(centre);
  headless.StepSeconds(0.12);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "pressed";
  // A move of 200 is past the 100-pixel limit for a press but short of the 400 at which the
  // pressed look lets go early, so the look is undone by the release.
  Drag(centre + glm::vec2(200, 0));
  Release(centre + glm::vec2(200, 0));
  headless.StepSeconds(0.12);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "after a drag that is no press";
  EXPECT_EQ(face->color, glm::vec4(0, 0, 0, 0));
}

TEST_F(UIButtonTest, AButtonWithoutAPressedSpriteKeepsItsOwn) {
  auto* image = object->GetComponent<engine::ui::Image>();
  const auto normal = engine::Resources::Load<engine::Sprite>("ui/game/button");
  image->sprite = normal;
  engine::SceneObject* plain = MakeImage(canvas, "Plain", {0, 0}, {1060, 1900});
  plain->GetComponent<engine::ui::Image>()->sprite = normal;
  // No pressed sprite is assigned here, and the press must then leave the current sprite alone
  // instead of replacing it with nothing.
  plain->AddComponent<UIButton>()->soundOn = false;
  headless.Step();
  Press(centre);
  EXPECT_EQ(plain->GetComponent<engine::ui::Image>()->sprite, normal);
  Release(centre);
}

TEST_F(UIButtonTest, ASwitchStartsFromItsTagKeyAndFlipsOnEveryClick) {
  const auto on = engine::Resources::Load<engine::Sprite>("ui/game/switch-on");
  const auto off = engine::Resources::Load<engine::Sprite>("ui/game/switch-off");
  struct Case {
    const char* name;
    const char* tag;
    int stored;  // -1: absent
    bool startsOn;
  };
  const Case cases[] = {{"absent key", "IsSoundOn", -1, true},
                        {"stored 1", "IsMusicOn", 1, true},
                        {"stored 0", "IsHapticOn", 0, false},
                        {"anything but 1", "Other", 2, false}};
  for (const Case& c : cases) {
    // The row marked -1 writes nothing, which leaves its key absent; the switch then starts on. Of
    // the stored values, just 1 means on.
    if (c.stored >= 0) engine::PreferenceStore::SetInt(c.tag, c.stored);
    engine::SceneObject* item = MakeImage(canvas, c.name, {0, 0}, {1060, 1900});
    item->SetTag(c.tag);
    auto* toggle = item->AddComponent<UIToggleSpriteSwap>();
    toggle->spriteOn = on;
    toggle->spriteOff = off;
    std::vector<bool> reported;
    // The listener is attached before the start step, so the two-entry list expected below also
    // proves that taking the initial state reports nothing.
    toggle->OnValueChange.AddListener([&reported](bool value) { reported.push_back(value); });
    headless.Step();
    auto* face = item->GetComponent<engine::ui::Image>();
    EXPECT_EQ(toggle->IsOn(), c.startsOn) << c.name;
    EXPECT_EQ(face->sprite, c.startsOn ? on : off) << c.name;

    Press(centre);
    Release(centre);
    // A drag that is no press still flips it.
    Press(centre);
    Drag(centre + glm::vec2(300, 0));
    Release(centre + glm::vec2(300, 0));
    // The tap reports the opposite of the starting state and the dragged click reports the
    // starting state again. For the row stored as 0 that is true, then false, with the off sprite
    // back at the end.
    EXPECT_EQ(reported, (std::vector<bool>{!c.startsOn, c.startsOn})) << c.name;
    EXPECT_EQ(face->sprite, c.startsOn ? on : off) << c.name;
    // The fallback of -1 equals the marker for an absent key, so one comparison covers both stored
    // and absent rows.
    EXPECT_EQ(engine::PreferenceStore::GetInt(c.tag, -1), c.stored) << "a switch never stores";
    // The listener refers to this pass's local vector, so the switch has to be gone before the
    // pass ends; the step after it lets the removal take effect.
    engine::Destroy(item);
    headless.Step();
  }
}

TEST_F(UIButtonTest, ASwitchGreysItselfAndItsChildrenWhilePressed) {
  engine::SceneObject* item = MakeImage(canvas, "Switch", {0, 0}, {1060, 1900});
  engine::SceneObject* knob = MakeImage(item, "Knob");
  auto* toggle = item->AddComponent<UIToggleSpriteSwap>();
  headless.Step();
  Press(centre);
  headless.StepSeconds(0.12);
  // A switch dims less than a button: white goes to 0.8 rather than half, and the child image
  // follows its parent.
  for (engine::SceneObject* part : {item, knob}) {
    EXPECT_NEAR(part->GetComponent<engine::ui::Image>()->color.r, 0.8f, 1e-4f) << part->Name();
  }
  EXPECT_NEAR(item->GetTransform().LocalScale().x, 0.98f, 1e-4f);
  Release(centre);
  headless.StepSeconds(0.12);
  for (engine::SceneObject* part : {item, knob}) {
    EXPECT_NEAR(part->GetComponent<engine::ui::Image>()->color.r, 1.0f, 1e-4f) << part->Name();
  }
  EXPECT_NEAR(item->GetTransform().LocalScale().x, 1.0f, 1e-4f);
  (void)toggle;
}

}  // namespace
}  // namespace flingblade::testing
