#pragma once
// Pointer and key input of the frame. A real finger, the mouse and an input script all arrive as
// the same pointer events; positions are reference pixels (1080 x 1920 scale), origin at the
// bottom-left, y up.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class PointerEventType { Down, Drag, Up };

struct PointerEvent {
  PointerEventType type = PointerEventType::Down;
  glm::vec2 position{0.0f};  // reference pixels
  int pointerId = 0;
};

struct KeyEvent {
  int key = 0;       // SDL keycode
  std::string text;  // typed text, for input fields
  bool alt = false;  // an Alt key was held
};

// The key codes the game reads by name: SDL's values, which the window passes through.
namespace keys {
inline constexpr int kReturn = 13;
inline constexpr int kEscape = 27;
inline constexpr int kF1 = 0x4000003A;
inline constexpr int kF11 = 0x40000044;
inline constexpr int kBack = 0x4000010E;  // a phone's back key
}  // namespace keys

class Input {
 public:
  static void QueuePointer(const PointerEvent& event);
  static void QueueKey(const KeyEvent& event);

  // The events waiting for the next frame, in order (a recording writes them before it runs).
  static const std::vector<PointerEvent>& QueuedPointers();
  static const std::vector<KeyEvent>& QueuedKeys();

  // The events of the current frame (queued before it started), in order.
  static const std::vector<PointerEvent>& PointerEvents();
  static const std::vector<KeyEvent>& KeyEvents();

  // The engine moves the queued events into the frame's lists at the start of each frame.
  static void BeginFrame();
  // Takes the frame's pointer events away from every system after the caller (a full-screen ad
  // that owns the screen): nothing under it sees them.
  static void ConsumePointerEvents();
  static void Reset();

  static bool IsPointerDown();
  static glm::vec2 PointerPosition();

  // Screen size in pixels, and the factor that turns pixels into reference pixels.
  static glm::ivec2 ScreenSize();
  static void SetScreenSize(glm::ivec2 pixels);
  // Pixels per reference pixel: divide a screen position by it to get reference pixels.
  static float ReferenceScale();
  static glm::vec2 ReferenceResolution() { return {1080.0f, 1920.0f}; }
};

}  // namespace engine
