#pragma once
// The tweens of the running engine. A tween on a scene object belongs to it: it stops without its
// completion when the object is destroyed, and CancelAll(object) stops every tween on it. Tweens
// run after the updates of each frame, in game time unless they ignore the time scale. A tween
// of zero duration with no delay applies its end value on the spot; its callbacks run in the next
// tween update.

#include <deque>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Tween.h"

namespace engine {

class SceneObject;

class TweenManager {
 public:
  explicit TweenManager(int capacity = 400) : capacity_(capacity) {}

  // How many tweens may run at once; more are refused with a logged error.
  void SetCapacity(int capacity) { capacity_ = capacity; }
  int Capacity() const { return capacity_; }
  int RunningCount() const;

  // A plain value from -> to; owner may be null (then only its id cancels it).
  Tween& Value(SceneObject* owner, float from, float to, float duration,
               std::function<void(float value)> onValue);
  Tween& Value(SceneObject* owner, glm::vec3 from, glm::vec3 to, float duration,
               std::function<void(glm::vec3 value)> onValue);

  Tween& Move(SceneObject& object, glm::vec3 to, float duration);       // world position
  Tween& MoveLocal(SceneObject& object, glm::vec3 to, float duration);  // local position
  Tween& MoveLocalY(SceneObject& object, float to, float duration);
  Tween& Scale(SceneObject& object, glm::vec3 to, float duration);  // local scale
  Tween& RotateLocal(SceneObject& object, glm::vec3 eulerTo, float duration);
  // Colour and alpha of the object's Tintable components (and its descendants' when asked).
  Tween& Colour(SceneObject& object, glm::vec4 to, float duration, bool includeChildren = false);
  Tween& Alpha(SceneObject& object, float to, float duration, bool includeChildren = false);

  // A cancelled tween runs no completion.
  void Cancel(int id);
  void CancelAll(SceneObject& object);
  bool IsTweening(const SceneObject& object) const;
  bool IsTweening(int id) const;

  void Update(float deltaTime, float unscaledDeltaTime);
  void Clear() { tweens_.clear(); }

 private:
  Tween& Add(SceneObject* owner, float duration, std::function<std::function<void(float)>()> begin);
  void Step(Tween& tween, float delta);

  int capacity_;
  int nextId_ = 1;
  // A deque keeps references to earlier tweens valid while new ones are added.
  std::deque<std::unique_ptr<Tween>> tweens_;
  Tween refused_;
};

}  // namespace engine
