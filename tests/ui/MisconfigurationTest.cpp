// What a template author can get wrong in the interface is said once in the log, clearly, and
// nothing breaks.

#include <functional>

#include "platform/core/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/UITestScene.h"

namespace engine::ui::testing {
namespace {

// Builds one wrongly set up interface at a time and checks that it logs exactly one line above
// Info level, containing the expected message. The fixture's log listener gathers those lines in a
// list that the cases share. Each case gets its own canvas, runs a few frames, then clears the
// list and destroys the canvas.
class MisconfigurationTest : public UIScene {
 protected:
  MisconfigurationTest() {
    Log::SetListener([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) lines.push_back(line);
    });
  }
  // The listener captures this, so it has to be removed before the fixture and its lines are gone.
  ~MisconfigurationTest() override { Log::SetListener(nullptr); }
  std::vector<std::string> lines;
};

TEST_F(MisconfigurationTest, EachMistakeIsReportedOnce) {
  struct Case {
    const char* name;
    std::function<void(UIScene&, SceneObject* canvas)> build;
    const char* message;
  };
  const Case cases[] = {
      {"a scroll view without content",
       [](UIScene&, SceneObject* canvas) {
         CreateObject("list", &canvas->GetTransform())->AddComponent<ScrollRect>();
       },
       "ScrollRect 'list': it has no content"},
      {"content that is not the viewport's child",
       [](UIScene&, SceneObject* canvas) {
         SceneObject* view = CreateObject("view", &canvas->GetTransform());
         view->AddComponent<RectTransform>();
         SceneObject* stray = CreateObject("stray", &canvas->GetTransform());
         view->AddComponent<ScrollRect>()->content = stray->AddComponent<RectTransform>();
       },
       "the content 'stray' must be a direct child of the viewport 'view'"},
      {"a scaler with no reference size",
       [](UIScene&, SceneObject* canvas) {
         canvas->GetComponent<CanvasScaler>()->referenceResolution = {0, 1920};
       },
       "CanvasScaler on 'Canvas': the reference resolution 0x1920 must be positive"},
      {"an input field showing nothing",
       [](UIScene&, SceneObject* canvas) {
         CreateObject("field", &canvas->GetTransform())->AddComponent<InputField>();
       },
       "InputField 'field': no text component is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* canvas = MakeCanvas();
    c.build(*this, canvas);
    // Three frames, so that a component complaining on every frame would leave more than one line.
    headless.Step(3);
    // An assertion rather than an expectation, because the next line reads lines[0].
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? std::string("none") : lines.back());
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    // Cleared before the canvas is destroyed, so a warning logged during that teardown counts
    // against the next case.
    lines.clear();
    Destroy(canvas);
    headless.Step();
  }
}

}  // namespace
}  // namespace engine::ui::testing
