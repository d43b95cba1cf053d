/*
 * Collects pointer and key events in queues and hands them over one frame at a time. BeginFrame
 * moves the queued events into the frame's lists and derives the pointer's position and pressed
 * state from them. Events queued after that call wait for the next one. All of it lives in one
 * process-wide state without a lock.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace engine {

namespace {

struct InputState {
  std::vector<PointerEvent> queuedPointers;
  std::vector<KeyEvent> queuedKeys;
  std::vector<PointerEvent> framePointers;
  std::vector<KeyEvent> frameKeys;
  bool pointerDown = false;
  glm::vec2 pointerPosition{0.0f};
  glm::ivec2 screenSize{1080, 1920};
};

InputState& State() {
  static InputState state;
  return state;
}

}  // namespace

void Input::QueuePointer(const PointerEvent& event) {
  State().queuedPointers.push_back(event);
}
void Input::QueueKey(const KeyEvent& event) {
  State().queuedKeys.push_back(event);
}

const std::vector<PointerEvent>& Input::QueuedPointers() {
  return State().queuedPointers;
}
const std::vector<KeyEvent>& Input::QueuedKeys() {
  return State().queuedKeys;
}

const std::vector<PointerEvent>& Input::PointerEvents() {
  return State().framePointers;
}
const std::vector<KeyEvent>& Input::KeyEvents() {
  return State().frameKeys;
}

void Input::BeginFrame() {
  InputState& s = State();
  // The swap makes the queue hold the previous frame's events, which the clear then drops.
  s.framePointers.swap(s.queuedPointers);
  s.queuedPointers.clear();
  s.frameKeys.swap(s.queuedKeys);
  s.queuedKeys.clear();
  for (const PointerEvent& e : s.framePointers) {
    s.pointerPosition = e.position;
    // The last event wins: a press and release within one frame ends as not pressed. Without
    // events, a held pointer stays down.
    s.pointerDown = e.type != PointerEventType::Up;
  }
}

void Input::ConsumePointerEvents() {
  // Position and pressed state stay as BeginFrame left them.
  State().framePointers.clear();
}

void Input::Reset() {
  glm::ivec2 size = State().screenSize;
  State() = InputState{};
  State().screenSize = size;
}

bool Input::IsPointerDown() {
  return State().pointerDown;
}
glm::vec2 Input::PointerPosition() {
  return State().pointerPosition;
}

glm::ivec2 Input::ScreenSize() {
  return State().screenSize;
}
void Input::SetScreenSize(glm::ivec2 pixels) {
  // At least one pixel per side, so ReferenceScale never divides by a zero height.
  State().screenSize = glm::max(pixels, glm::ivec2(1));
}

float Input::ReferenceScale() {
  // The factor the canvas scaler uses: the screen fits the reference by its narrower side.
  const glm::vec2 size(State().screenSize);
  const glm::vec2 reference = ReferenceResolution();
  // For a 1000x2000 reference, a 500x2000 screen is narrower (0.25 < 0.5), so width decides: 500 /
  // 1000 = 0.5.
  if (size.x / size.y < reference.x / reference.y) return size.x / reference.x;
  return size.y / reference.y;
}

}  // namespace engine
