#include "platform/render/Window.h"

#include <stdlib.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

static_assert(keys::kReturn == SDLK_RETURN && keys::kEscape == SDLK_ESCAPE &&
              keys::kF1 == SDLK_F1 && keys::kF11 == SDLK_F11 && keys::kBack == SDLK_AC_BACK);

namespace {

double Seconds(std::uint64_t counter) {
  return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL falls back to drivers that show nothing when there is no display; a window asked for on
// one would run the game unseen. Only a driver the user chose by name is taken as meant.
bool ShowsNothing(const char* driver) {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return false;
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void SetIcon(SDL_Window* window, const WindowOptions& options) {
  const int side = options.iconSize;
  if (side <= 0 || options.iconRgba.size() != static_cast<size_t>(side) * side * 4) return;
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(options.iconRgba.data()), side,
                                         side, 32, side * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

glm::ivec2 Window::FitToDisplay(glm::ivec2 wanted, glm::ivec2 usable) {
  const glm::vec2 room = glm::vec2(usable) * 0.9f;
  const glm::vec2 size = glm::max(glm::vec2(wanted), 1.0f);
  const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
  return glm::max(glm::ivec2(glm::floor(size * scale)), glm::ivec2(64));
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  auto fail = [error](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  // The driver is chosen when the video subsystem starts; a running subsystem keeps its own.
  if (options.offscreen && !SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  // EGL on X11 as on phones: the same GL ES path everywhere.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // no touches made up from the mouse
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // the first finger moves the mouse
  // Read when the X11 or Wayland window is made; a class the user set in the environment wins.
  setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video cannot start");
  if (!options.offscreen && ShowsNothing(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error)
      *error = "there is no display to show it on (DISPLAY and WAYLAND_DISPLAY lead to none)";
    return nullptr;
  }
  glm::ivec2 size(options.width, options.height);
  SDL_Rect usable;
  if (options.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    size = FitToDisplay(size, {usable.w, usable.h});
  }

  std::unique_ptr<Window> window(new Window());
  // The profile must be set before the window exists (on X11, before GL loads).
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (!window->window_) return fail("the window cannot be created");
  SetIcon(window->window_, options);
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) return fail("no OpenGL ES 3.0 context");
  if (SDL_GL_MakeCurrent(window->window_, window->context_) != 0) {
    return fail("the OpenGL ES context cannot be made current");
  }
  window->vsyncActive_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!window->vsyncActive_) SDL_GL_SetSwapInterval(0);
  window->lastPresent_ = SDL_GetPerformanceCounter();
  return window;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size(0);
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::WindowSize() const {
  glm::ivec2 size(0);
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

void Window::UpdateScreenSize() {
  Input::SetScreenSize(DrawableSize());
}

glm::vec2 Window::ToReferencePixels(glm::ivec2 windowPoint, glm::ivec2 windowSize,
                                    glm::ivec2 drawableSize) {
  // Window points differ from drawable pixels on high-density screens.
  const glm::vec2 perPoint = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), 1.0f);
  const glm::vec2 pixels(windowPoint.x * perPoint.x,
                         static_cast<float>(drawableSize.y) - windowPoint.y * perPoint.y);
  return pixels / Input::ReferenceScale();
}

void Window::PollEvents(Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, engine);
}

void Window::HandleEvent(const SDL_Event& event, Engine& engine) {
  auto pointer = [&](PointerEventType type, int x, int y) {
    PointerEvent e;
    e.type = type;
    e.position = ToReferencePixels({x, y}, WindowSize(), DrawableSize());
    Input::QueuePointer(e);
  };
  switch (event.type) {
    case SDL_QUIT:
      engine.RequestQuit(0);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && !pointerDown_) {
        pointerDown_ = true;
        pointer(PointerEventType::Down, event.button.x, event.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (pointerDown_) pointer(PointerEventType::Drag, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && pointerDown_) {
        pointerDown_ = false;
        pointer(PointerEventType::Up, event.button.x, event.button.y);
      }
      break;
    case SDL_KEYDOWN:
      Input::QueueKey(
          {static_cast<int>(event.key.keysym.sym), {}, (event.key.keysym.mod & KMOD_ALT) != 0});
      break;
    case SDL_TEXTINPUT:
      Input::QueueKey({0, event.text.text});
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateScreenSize();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          engine.SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          engine.SetPaused(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A finger or button held when the window lost focus would never come up.
          if (pointerDown_) {
            pointerDown_ = false;
            PointerEvent e;
            e.type = PointerEventType::Up;
            e.position = Input::PointerPosition();
            Input::QueuePointer(e);
          }
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      contextReset_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      engine.SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      engine.SetPaused(false);
      break;
    default:
      break;
  }
}

bool Window::TakeContextReset() {
  const bool reset = contextReset_;
  contextReset_ = false;
  return reset;
}

void Window::WaitForEvent(int milliseconds) {
  SDL_WaitEventTimeout(nullptr, milliseconds);
}

void Window::ToggleFullscreen() {
  // Any fullscreen bit counts: not every window manager lets SDL report the desktop kind.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full) windowedSize_ = WindowSize();
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning("the window cannot {} fullscreen: {}", full ? "leave" : "go", SDL_GetError());
    return;
  }
  // Without a window manager that restores it, the window would keep the screen's size.
  if (full && windowedSize_.x > 0) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  const int rate = Time::TargetFrameRate();
  const double now = Seconds(SDL_GetPerformanceCounter());
  if (rate > 0 && vsyncActive_ && !capFrameRate_) {
    // A swap that waits for the display leaves most of a frame between two presents.
    quickSwaps_ = now - Seconds(lastPresent_) < 0.92 / rate ? quickSwaps_ + 1 : 0;
    if (quickSwaps_ >= 30) {
      capFrameRate_ = true;
      Log::Info("the display's vsync does not hold the frame rate; it is capped at {} a second",
                rate);
    }
  }
  if (rate > 0 && (!vsyncActive_ || capFrameRate_)) {
    // Sleeps to deadlines a frame apart, so what one sleep loses to rounding the next makes up.
    const double period = 1.0 / rate;
    if (nextFrameDue_ < now - period) nextFrameDue_ = now;  // fell behind: start afresh
    nextFrameDue_ += period;
    const double wait = nextFrameDue_ - now;
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
  lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace engine
