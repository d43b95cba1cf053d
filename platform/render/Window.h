#pragma once
// The SDL window with its OpenGL ES 3.0 context, and the translation of SDL's events into the
// engine's: the mouse (which SDL also synthesises from touches) becomes pointer events in
// reference pixels with the origin at the bottom-left; keys and typed text become key events;
// resizes set the screen size; minimising pauses the engine and restoring resumes it; closing
// asks the engine to quit.
//
// Touch events themselves are ignored: SDL already turns the first finger into mouse events, and
// taking both would count every touch twice.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

namespace engine {

class Engine;

struct WindowOptions {
  int width = 540;  // portrait, a half-size phone
  int height = 960;
  // Instead of width x height: the largest window of their proportions that fits the display
  // (its usable area, less a margin), never larger than width x height.
  bool fitDisplay = false;
  std::string title = "Fling Blade";
  // The window class by which desktops group and name the app's windows.
  std::string windowClass = "FlingBlade";
  // Square RGBA pixels, top row first; empty for the desktop's default icon.
  std::vector<std::uint8_t> iconRgba;
  int iconSize = 0;
  bool resizable = true;
  bool vsync = true;
  // SDL's offscreen video driver: GL on Mesa with no display, nothing shown.
  bool offscreen = false;
};

class Window {
 public:
  // Null, with the reason in error, when SDL or GL cannot start.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The game window's events; a window made only for a screenshot never polls. A resize sets
  // the engine's screen size (the game window's creator sets the first one).
  void PollEvents(Engine& engine);
  void HandleEvent(const SDL_Event& event, Engine& engine);
  // Sleeps until an event arrives or the time is up; the event stays queued for PollEvents.
  void WaitForEvent(int milliseconds);
  // Shows the frame and, when the swap does not wait for the display, sleeps out the rest of the
  // target frame time.
  void Present();
  // Between the window and the whole screen (the desktop's resolution, no mode change).
  void ToggleFullscreen();

  // True once after SDL reported that the GPU device was reset (a phone back from the
  // background with a new context): every GPU copy has to be made again from the CPU copies.
  bool TakeContextReset();

  glm::ivec2 DrawableSize() const;
  glm::ivec2 WindowSize() const;
  SDL_Window* Handle() const { return window_; }

  // A position in window points (origin top-left) as reference pixels (origin bottom-left).
  static glm::vec2 ToReferencePixels(glm::ivec2 windowPoint, glm::ivec2 windowSize,
                                     glm::ivec2 drawableSize);
  // The largest size of wanted's proportions within 90% of the usable area, at most wanted.
  static glm::ivec2 FitToDisplay(glm::ivec2 wanted, glm::ivec2 usable);

 private:
  Window() = default;
  void UpdateScreenSize();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsyncActive_ = false;
  // The swap claims to wait for the display but returns at once (some drivers do): the frame
  // rate is then capped here as without vsync.
  bool capFrameRate_ = false;
  int quickSwaps_ = 0;
  bool pointerDown_ = false;
  bool contextReset_ = false;
  std::uint64_t lastPresent_ = 0;
  double nextFrameDue_ = 0;     // seconds on SDL's performance clock
  glm::ivec2 windowedSize_{0};  // before the last switch to fullscreen
};

}  // namespace engine
