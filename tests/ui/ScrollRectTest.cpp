// A vertical list: its normalised position, and flings that coast and come to rest in bounds.

#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/UITestScene.h"

namespace engine::ui::testing {
namespace {

// A 600 x 800 viewport on the canvas centre holding 2000 units of content: 1200 hidden.
class ScrollRectTest : public UIScene {
 protected:
  ScrollRectTest() {
    SceneObject* view = MakeImage(MakeCanvas(), "view", {0, 0}, {600, 800});
    view->AddComponent<RectMask>();
    SceneObject* list = MakeRect(view, "content", {0, 0}, {0, 2000});
    content = list->GetComponent<RectTransform>();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    headless.Step();
  }

  // Drags up by step units a frame for the given frames, then lets go; the position just
  // before letting go.
  float Fling(float step, int frames) {
    glm::vec2 at{540, 700};
    Press(at);
    for (int i = 0; i < frames; ++i) Move(at += glm::vec2(0, step));
    const float held = Position();
    Release(at);
    return held;
  }

  float Position() const { return content->AnchoredPosition().y; }

  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromBottomToTop) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
  const std::pair<float, float> cases[] = {
      {0.0f, 1200.0f}, {0.5f, 600.0f}, {0.85f, 180.0f}, {1.0f, 0.0f}};
  for (auto [normalised, position] : cases) {
    scroll->SetVerticalNormalizedPosition(normalised);
    EXPECT_NEAR(Position(), position, 1e-3f) << normalised;
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), normalised, 1e-5f);
  }
}

TEST_F(ScrollRectTest, AFlingCoastsOnAndStopsInsideTheBounds) {
  EXPECT_NEAR(Fling(100, 3), 300.0f, 1e-3f);  // under the finger all the way
  const float released = Position();
  headless.StepSeconds(0.2);
  EXPECT_GT(Position(), released + 100.0f);  // inertia carries it on
  headless.StepSeconds(4.0);
  EXPECT_GE(Position(), -0.5f);
  EXPECT_LE(Position(), 1200.5f);
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollRectTest, ContentPulledPastAnEndSpringsBack) {
  struct Case {
    const char* name;
    MovementType type;
    float start;
    float step;
  };
  const Case cases[] = {
      {"elastic, past the bottom end", MovementType::Elastic, 1200, 150},
      {"elastic, past the top end", MovementType::Elastic, 0, -150},
      {"clamped, past the bottom end", MovementType::Clamped, 1200, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scroll->movementType = c.type;
    content->SetAnchoredPosition({content->AnchoredPosition().x, c.start});
    headless.Step();
    const float overshoot = (Fling(c.step, 4) - c.start) * (c.step > 0 ? 1.0f : -1.0f);
    if (c.type == MovementType::Elastic) {
      // Follows the finger less and less: stretched, but by less than the 600 dragged.
      EXPECT_GT(overshoot, 50.0f);
      EXPECT_LT(overshoot, 300.0f);
    } else {
      EXPECT_NEAR(overshoot, 0.0f, 1e-3f);
    }
    headless.StepSeconds(1.0);
    EXPECT_NEAR(Position(), c.start, 0.5f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
  }
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysAtItsPivotEnd) {
  content->SetSizeDelta({content->SizeDelta().x, 300});
  headless.Step();
  Fling(100, 3);
  headless.StepSeconds(1.0);
  EXPECT_NEAR(Position(), 0.0f, 0.5f);
}

}  // namespace
}  // namespace engine::ui::testing
