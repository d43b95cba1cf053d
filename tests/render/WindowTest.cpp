// SDL's events as the engine sees them: one pointer in reference pixels from the bottom-left,
// keys, pause on minimise, quit on close.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Window.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.offscreen = true;  // 540 x 960
    std::string why;
    window = Window::Create(options, &why);
    if (!window) GTEST_SKIP() << "no window can be made here: " << why;
    Input::SetScreenSize(window->DrawableSize());
  }

  void Send(const SDL_Event& event) { window->HandleEvent(event, engine.Get()); }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    Send(event);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    Send(event);
  }
  // The pointer events queued so far, as the next frame will see them.
  std::vector<PointerEvent> Pointers() {
    Input::BeginFrame();
    return Input::PointerEvents();
  }

  testing::HeadlessEngine engine;
  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, TheMouseIsOnePointerInReferencePixelsFromTheBottomLeft) {
  Mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: no drag
  Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
  Mouse(SDL_MOUSEMOTION, 270, 480);
  Mouse(SDL_MOUSEBUTTONUP, 540, 960);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;  // SDL also sends it as the mouse: taken once only
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  Send(finger);

  const std::vector<PointerEvent> events = Pointers();
  ASSERT_EQ(events.size(), 3u);
  struct Expected {
    PointerEventType type;
    glm::vec2 position;
  };
  // 540 x 960 is half the 1080 x 1920 reference.
  const Expected expected[] = {{PointerEventType::Down, {0, 1920}},
                               {PointerEventType::Drag, {540, 960}},
                               {PointerEventType::Up, {1080, 0}}};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].type, expected[i].type) << i;
    EXPECT_EQ(events[i].position, expected[i].position) << i;
  }
}

TEST_F(WindowTest, LosingFocusWithTheButtonHeldLiftsThePointer) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Mouse(SDL_MOUSEMOTION, 200, 200);  // no longer a drag
  const std::vector<PointerEvent> events = Pointers();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].type, PointerEventType::Up);
}

TEST_F(WindowTest, KeysTextPauseAndQuitReachTheEngine) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F1;
  Send(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "7", sizeof(text.text.text));
  Send(text);
  Input::BeginFrame();
  ASSERT_EQ(Input::KeyEvents().size(), 2u);
  EXPECT_EQ(Input::KeyEvents()[0].key, SDLK_F1);
  EXPECT_EQ(Input::KeyEvents()[1].text, "7");

  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(engine.Get().Paused());
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(engine.Get().Paused());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  EXPECT_TRUE(engine.Get().QuitRequested());
}

TEST_F(WindowTest, AResizeSetsTheScreenSizeAndTheReferenceScale) {
  SDL_SetWindowSize(window->Handle(), 1080, 1920);
  WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  EXPECT_EQ(Input::ScreenSize(), window->DrawableSize());
  if (window->DrawableSize() != glm::ivec2(1080, 1920)) {
    GTEST_SKIP() << "this video driver does not resize windows";
  }
  Mouse(SDL_MOUSEBUTTONDOWN, 540, 960);
  EXPECT_EQ(Pointers().at(0).position, glm::vec2(540, 960));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(WindowFitTest, TheDefaultWindowIsTheLargestPortraitThatFitsTheDisplay) {
  struct Case {
    glm::ivec2 usable, expected;
  };
  for (const Case& c : {Case{{1920, 1080}, {546, 972}},    // a laptop: 90% of its height
                        Case{{3840, 2160}, {1080, 1920}},  // room to spare: never larger
                        Case{{1080, 2340}, {972, 1728}},   // tall and narrow: 90% of its width
                        Case{{640, 480}, {243, 432}}}) {
    EXPECT_EQ(Window::FitToDisplay({1080, 1920}, c.usable), c.expected)
        << c.usable.x << "x" << c.usable.y;
  }
}

}  // namespace
}  // namespace engine
