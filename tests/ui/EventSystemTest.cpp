// Which element a touch reaches, and how a gesture becomes presses, clicks and drags.

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PlayAreaReceiver.h"
#include "tests/ui/UITestScene.h"

namespace engine::ui::testing {
namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public UIScene {
 protected:
  // Records presses on an element (and, when asked, drags too).
  void Watch(SceneObject* object, const std::string& name, bool drags = false) {
    object->AddComponent<PressRecorder>(&log, name);
    if (drags) object->AddComponent<DragRecorder>(&log, name);
  }
  Log Take() { return std::exchange(log, {}); }

  Log log;
  const glm::vec2 centre{540, 960};
};

TEST_F(EventSystemTest, TheTopMostElementTakesTheTouch) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* back = MakeImage(canvas, "back", {0, 0}, {400, 400});
  SceneObject* front = MakeImage(canvas, "front", {100, 0}, {400, 400});
  Watch(back, "back");
  Watch(front, "front");
  Tap(centre);                      // both cover it: the later sibling is drawn on top
  Tap(centre - glm::vec2(180, 0));  // only the back one reaches here
  EXPECT_EQ(Take(),
            (Log{"front:down", "front:up", "front:click", "back:down", "back:up", "back:click"}));

  // A canvas with a higher sorting order is on top, wherever it sits in the hierarchy.
  SceneObject* early = MakeCanvas("Overlay", 5);
  early->GetTransform().SetSiblingIndex(0);
  Watch(MakeImage(early, "overlay", {0, 0}, {100, 100}), "overlay");
  Tap(centre);
  EXPECT_EQ(Take(), (Log{"overlay:down", "overlay:up", "overlay:click"}));
}

struct BlockingCase {
  const char* name;
  float alpha;
  bool blocksRaycasts;
  bool raycastTarget;
  bool interactable;
  Log expected;
};

TEST_F(EventSystemTest, CanvasGroupsAndTargetsDecideWhatATouchPassesThrough) {
  const BlockingCase cases[] = {
      {"shown panel catches", 1.0f, true, true, true, {"panel:down", "panel:up", "panel:click"}},
      // Hidden by the convention of the screens: alpha 0 and no touches.
      {"hidden panel lets through",
       0.0f,
       false,
       true,
       true,
       {"button:down", "button:up", "button:click"}},
      // What cannot be seen is never pressed, even in a group still set to catch touches.
      {"invisible but catching lets through",
       0.0f,
       true,
       true,
       true,
       {"button:down", "button:up", "button:click"}},
      {"no touch target lets through",
       1.0f,
       true,
       false,
       true,
       {"button:down", "button:up", "button:click"}},
      // A panel that is not interactable still covers what is below; it receives nothing.
      {"not interactable swallows", 1.0f, true, true, false, {}},
  };
  for (const BlockingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* canvas = MakeCanvas();
    Watch(MakeImage(canvas, "button", {0, 0}, {200, 200}), "button");
    SceneObject* group = MakeRect(canvas, "group", {0, 0}, {1080, 1920});
    auto* canvasGroup = group->AddComponent<CanvasGroup>();
    canvasGroup->alpha = c.alpha;
    canvasGroup->blocksRaycasts = c.blocksRaycasts;
    canvasGroup->interactable = c.interactable;
    SceneObject* panel = MakeImage(group, "panel", {0, 0}, {600, 600});
    panel->GetComponent<Image>()->raycastTarget = c.raycastTarget;
    Watch(panel, "panel");
    Tap(centre);
    EXPECT_EQ(Take(), c.expected);
    Destroy(canvas);
    headless.Step();
  }
}

TEST_F(EventSystemTest, ThePlayAreaGetsWhatNoElementTakes) {
  SceneObject* canvas = MakeCanvas();
  Watch(MakeImage(canvas, "button", {0, 0}, {200, 200}), "button");
  SceneObject* aim = CreateObject("Aim");
  aim->AddComponent<PlayAreaReceiver>();
  Watch(aim, "aim", true);

  Tap({100, 100});
  Tap(centre);
  Press({100, 100});
  Move({100, 400});
  Release({100, 400});
  EXPECT_EQ(Take(),
            (Log{"aim:down", "aim:up", "aim:click", "button:down", "button:up", "button:click",
                 "aim:down", "aim:begin", "aim:drag", "aim:up", "aim:click", "aim:end"}));

  // Under a group that lets touches through, the receiver takes none.
  SceneObject* hidden = CreateObject("Hidden");
  hidden->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  aim->GetTransform().SetParent(&hidden->GetTransform());
  Tap({100, 100});
  EXPECT_TRUE(Take().empty());
}

// A frame of a thousand pointer events over a scene of many objects walks no scene: the play
// area's receivers are kept in a list as they come and go, and one that a handler disables
// takes no further touch of that frame.
TEST_F(EventSystemTest, AThousandEventsInAFrameWalkNoScene) {
  SceneObject* canvas = MakeCanvas();
  Watch(MakeImage(canvas, "button", {0, 0}, {200, 200}), "button");
  for (int i = 0; i < 300; ++i) CreateObject("Prop")->AddComponent<Image>();
  SceneObject* aim = CreateObject("Aim");
  aim->AddComponent<PlayAreaReceiver>();
  Watch(aim, "aim");
  headless.Step();

  const long long walks = Scene::WalkCount();
  const glm::vec2 playArea(100, 100);
  for (int i = 0; i < 500; ++i) {
    Input::QueuePointer({PointerEventType::Down, i % 2 ? centre : playArea, 0});
    Input::QueuePointer({PointerEventType::Up, i % 2 ? centre : playArea, 0});
  }
  headless.Step();
  EXPECT_EQ(Scene::WalkCount(), walks);
  const Log taps = Take();
  ASSERT_EQ(taps.size(), 1500u) << "each tap a down, an up and a click";
  EXPECT_EQ(taps[0], "aim:down");
  EXPECT_EQ(taps[3], "button:down");

  class Switch : public Component, public PointerClickHandler {
   public:
    explicit Switch(Component* target) : target_(target) {}
    void OnPointerClick(const PointerEventData&) override { target_->SetEnabled(false); }

   private:
    Component* target_;
  };
  aim->AddComponent<Switch>(aim->GetComponent<PlayAreaReceiver>());
  Tap(playArea);
  Take();
  Tap(playArea);
  EXPECT_EQ(Take(), Log{}) << "the disabled receiver left the list";
}

TEST_F(EventSystemTest, MovingPastTheThresholdIsNoClickUnlessTheElementOwnsTheDrag) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* button = MakeImage(canvas, "button", {0, 0}, {400, 400});
  Watch(button, "button");
  const float threshold = Events().dragThreshold;

  Press(centre);
  Move(centre + glm::vec2(threshold - 1.0f, 0));
  Release(centre + glm::vec2(threshold - 1.0f, 0));
  EXPECT_EQ(Take(), (Log{"button:down", "button:up", "button:click"}));

  // At the threshold the press is released while the finger is still down.
  Press(centre);
  Move(centre + glm::vec2(0, threshold));
  EXPECT_EQ(Take(), (Log{"button:down", "button:up"}));
  Release(centre);
  EXPECT_TRUE(Take().empty());

  // An element owning its drags keeps the press and still clicks when released over it; it
  // tells a press from a drag by its own distances.
  button->AddComponent<DragRecorder>(&log, "button");
  Press(centre);
  Move(centre + glm::vec2(threshold * 3, 0));
  Release(centre + glm::vec2(threshold * 3, 0));
  EXPECT_EQ(Take(), (Log{"button:down", "button:begin", "button:drag", "button:up", "button:click",
                         "button:end"}));

  // Released away from it: no click.
  Press(centre);
  Move({100, 100});
  Release({100, 100});
  EXPECT_EQ(Take(), (Log{"button:down", "button:begin", "button:drag", "button:up", "button:end"}));
}

TEST_F(EventSystemTest, ADragStartingOnAButtonScrollsItsParentAndCancelsThePress) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* list = MakeImage(canvas, "list", {0, 0}, {800, 1200});
  Watch(list, "list", true);
  SceneObject* cell = MakeImage(list, "cell", {0, 0}, {300, 300});
  Watch(cell, "cell");

  Press(centre);
  Move(centre + glm::vec2(0, 30));
  Move(centre + glm::vec2(0, 60));
  Release(centre + glm::vec2(0, 60));
  EXPECT_EQ(Take(),
            (Log{"cell:down", "list:begin", "cell:up", "list:drag", "list:drag", "list:end"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndFollowEachFinger) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* left = MakeRect(canvas, "left", {-300, 0}, {300, 300});
  Watch(left, "left");
  MakeImage(left, "icon", {0, 0}, {100, 100});  // a graphic with no handler of its own
  Watch(MakeImage(canvas, "right", {300, 0}, {300, 300}), "right");

  Press(centre + glm::vec2(-300, 0), 1);
  Press(centre + glm::vec2(300, 0), 2);
  Release(centre + glm::vec2(300, 0), 2);
  Release(centre + glm::vec2(-300, 0), 1);
  EXPECT_EQ(Take(),
            (Log{"left:down", "right:down", "right:up", "right:click", "left:up", "left:click"}));
}

TEST_F(EventSystemTest, AnElementDestroyedDuringItsGestureIsSkipped) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* button = MakeImage(canvas, "button", {0, 0}, {200, 200});
  Watch(button, "button");
  Press(centre);
  Destroy(button);
  headless.Step();
  Release(centre);
  EXPECT_EQ(Take(), (Log{"button:down"}));
}

}  // namespace
}  // namespace engine::ui::testing
