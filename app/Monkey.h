#pragma once
// The monkey: random touches for as long as the run lasts, through the same input queue as a
// finger. Most gestures go to a control that would take them (found by asking the event system
// what a touch would reach at random points), the rest are taps anywhere and drags that throw the
// blade. It keeps the names of the screens and panels it touched and says what it did at the end.

#include <random>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"

namespace flingblade {

class Monkey {
 public:
  Monkey(engine::Engine& engine, unsigned seed) : engine_(engine), random_(seed) {}

  // Queues this frame's part of the current gesture, starting a new one when none is going on.
  void QueueFrame();

  long long Events() const { return events_; }
  long long ControlTouches() const { return controlTouches_; }
  const std::set<std::string>& Screens() const { return screens_; }
  // One line: minutes of game time, events, touches on controls, the screens reached.
  std::string Summary() const;

 private:
  void StartGesture();
  // A point whose touch a control would take, when one of a few random points finds one.
  bool FindControl(glm::vec2& position);
  void Queue(int type, glm::vec2 position);

  engine::Engine& engine_;
  std::mt19937 random_;
  int framesLeft_ = 0;  // of the current gesture
  int wait_ = 0;        // frames before the next one
  bool dragging_ = false;
  glm::vec2 position_{0.0f};
  glm::vec2 step_{0.0f};
  long long events_ = 0;
  long long controlTouches_ = 0;
  std::set<std::string> screens_;
};

}  // namespace flingblade
