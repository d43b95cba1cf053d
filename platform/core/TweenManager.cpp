/*
 * Runs tweens by turning elapsed time into eased progress and handing it to a function that writes
 * the value. Each public maker wraps its target and end value in a begin function, which reads the
 * start value and returns that applier; Add() queues it and hands back the tween for its options.
 * Update() walks the queue and Step() takes one tween through owner check, delay, start, applying
 * and callbacks. Ended and cancelled tweens are just flagged and leave the queue after the walk,
 * so callbacks can add or cancel tweens during it.
 */
#include "platform/core/TweenManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tintable.h"

namespace engine {

namespace {

// With preferSubtreeTint, an object that has a component tinting its whole subtree yields the
// first such component and leaves out its other tintables.
std::vector<Tintable*> TintablesOf(SceneObject& object, bool includeChildren,
                                   bool preferSubtreeTint = false) {
  std::vector<Tintable*> found;
  object.VisitSubtree(true, [&](const SceneObject& o) {
    std::vector<Tintable*> own;
    Tintable* subtree = nullptr;
    for (const auto& c : o.Components()) {
      if (auto* tintable = dynamic_cast<Tintable*>(c.get())) {
        own.push_back(tintable);
        if (!subtree && tintable->TintsSubtree()) subtree = tintable;
      }
    }
    if (preferSubtreeTint && subtree) {
      found.push_back(subtree);
    } else {
      found.insert(found.end(), own.begin(), own.end());
    }
    return includeChildren;
  });
  return found;
}

}  // namespace

// Leaves out flagged tweens still in the queue, so a cancelled one frees its place at once.
int TweenManager::RunningCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished_; }));
}

Tween& TweenManager::Add(SceneObject* owner, float duration,
                         std::function<std::function<void(float)>()> begin) {
  if (RunningCount() >= capacity_) {
    Log::Error("tween refused: {} tweens are already running; raise the tween capacity", capacity_);
    // The caller still gets a tween to chain options on, but it is not in the queue, so its
    // callbacks do not run; its id is -1.
    refused_ = Tween();
    return refused_;
  }
  auto tween = std::make_unique<Tween>();
  tween->id_ = nextId_++;
  tween->owner_ = Handle<SceneObject>(owner);
  tween->hasOwner_ = owner != nullptr;
  // A negative duration becomes exactly 0, which the test below relies on.
  tween->duration_ = std::max(0.0f, duration);
  tween->begin_ = std::move(begin);
  Tween& ref = *tween;
  tweens_.push_back(std::move(tween));
  if (ref.duration_ == 0.0f) {
    // On the spot: the end value now, the callbacks with the next update (unless a delay set
    // later puts it back in time).
    ref.apply_ = ref.begin_();
    // Marked as started so that Step() does not read the start value again; SetDelay() clears this
    // to begin afresh.
    ref.started_ = true;
    ref.appliedOnSpot_ = true;
    ref.apply_(1.0f);
  }
  return ref;
}

Tween& TweenManager::Value(SceneObject* owner, float from, float to, float duration,
                           std::function<void(float)> onValue) {
  // The applier gets a copy of onValue, not the original, because a delay set on a zero-length
  // tween makes begin run twice.
  return Add(owner, duration, [from, to, onValue = std::move(onValue)] {
    return std::function<void(float)>(
        [from, to, onValue](float e) { onValue(from + (to - from) * e); });
  });
}

Tween& TweenManager::Value(SceneObject* owner, glm::vec3 from, glm::vec3 to, float duration,
                           std::function<void(glm::vec3)> onValue) {
  return Add(owner, duration, [from, to, onValue = std::move(onValue)] {
    return std::function<void(float)>(
        [from, to, onValue](float e) { onValue(from + (to - from) * e); });
  });
}

Tween& TweenManager::Move(SceneObject& object, glm::vec3 to, float duration) {
  Handle<SceneObject> target(&object);
  // The start position is read when the delay is over, so moves made while waiting are taken into
  // account. The handle is used without a check because Step() drops a tween whose owner is gone
  // before it calls either function.
  return Add(&object, duration, [target, to] {
    const glm::vec3 from = target->GetTransform().Position();
    return std::function<void(float)>([target, from, to](float e) {
      target->GetTransform().SetPosition(from + (to - from) * e);
    });
  });
}

Tween& TweenManager::MoveLocal(SceneObject& object, glm::vec3 to, float duration) {
  Handle<SceneObject> target(&object);
  return Add(&object, duration, [target, to] {
    const glm::vec3 from = target->GetTransform().LocalPosition();
    return std::function<void(float)>([target, from, to](float e) {
      target->GetTransform().SetLocalPosition(from + (to - from) * e);
    });
  });
}

Tween& TweenManager::MoveLocalY(SceneObject& object, float to, float duration) {
  Handle<SceneObject> target(&object);
  return Add(&object, duration, [target, to] {
    const float from = target->GetTransform().LocalPosition().y;
    return std::function<void(float)>([target, from, to](float e) {
      // Reads the position again on every step, so x and z stay free for other code or tweens to
      // change.
      glm::vec3 p = target->GetTransform().LocalPosition();
      p.y = from + (to - from) * e;
      target->GetTransform().SetLocalPosition(p);
    });
  });
}

Tween& TweenManager::Scale(SceneObject& object, glm::vec3 to, float duration) {
  Handle<SceneObject> target(&object);
  return Add(&object, duration, [target, to] {
    const glm::vec3 from = target->GetTransform().LocalScale();
    return std::function<void(float)>([target, from, to](float e) {
      target->GetTransform().SetLocalScale(from + (to - from) * e);
    });
  });
}

Tween& TweenManager::RotateLocal(SceneObject& object, glm::vec3 eulerTo, float duration) {
  Handle<SceneObject> target(&object);
  return Add(&object, duration, [target, eulerTo] {
    // The start angles lie in [0, 360) and each axis runs straight to its target, not the short
    // way round: from 350 to 10 passes 180, while 370 as the target turns 20 degrees onwards.
    const glm::vec3 from = target->GetTransform().LocalEulerAngles();
    return std::function<void(float)>([target, from, eulerTo](float e) {
      target->GetTransform().SetLocalEulerAngles(from + (eulerTo - from) * e);
    });
  });
}

Tween& TweenManager::Colour(SceneObject& object, glm::vec4 to, float duration,
                            bool includeChildren) {
  Handle<SceneObject> target(&object);
  return Add(&object, duration, [target, to, includeChildren] {
    std::vector<std::pair<Tintable*, glm::vec4>> starts;
    for (Tintable* t : TintablesOf(*target, includeChildren))
      starts.emplace_back(t, t->TintColour());
    return std::function<void(float)>([target, starts, to, includeChildren](float e) {
      // Components may have gone since the start; only those still there are coloured.
      const std::vector<Tintable*> now = TintablesOf(*target, includeChildren);
      for (const auto& [tintable, from] : starts) {
        // The stored pointer is compared before it is used, as its component may be destroyed by
        // now.
        if (std::find(now.begin(), now.end(), tintable) != now.end()) {
          tintable->SetTintColour(from + (to - from) * e);
        }
      }
    });
  });
}

Tween& TweenManager::Alpha(SceneObject& object, float to, float duration, bool includeChildren) {
  Handle<SceneObject> target(&object);
  return Add(&object, duration, [target, to, includeChildren] {
    std::vector<std::pair<Tintable*, float>> starts;
    for (Tintable* t : TintablesOf(*target, includeChildren))
      starts.emplace_back(t, t->TintColour().a);
    return std::function<void(float)>([target, starts, to, includeChildren](float e) {
      // The starts hold every tintable, but where a component tints the subtree, only that one is
      // faded on its object.
      const std::vector<Tintable*> now = TintablesOf(*target, includeChildren, true);
      for (const auto& [tintable, from] : starts) {
        if (std::find(now.begin(), now.end(), tintable) == now.end()) continue;
        // Takes the present colour and replaces alpha alone, so a colour change running alongside
        // keeps its red, green and blue.
        glm::vec4 colour = tintable->TintColour();
        colour.a = from + (to - from) * e;
        tintable->SetTintColour(colour);
      }
    });
  });
}

// The value stays where the last step left it. An unknown id changes nothing.
void TweenManager::Cancel(int id) {
  for (auto& tween : tweens_) {
    if (tween->id_ == id) tween->finished_ = true;
  }
}

// Matches the owner itself; tweens on its children go on.
void TweenManager::CancelAll(SceneObject& object) {
  for (auto& tween : tweens_) {
    if (tween->hasOwner_ && tween->owner_ == &object) tween->finished_ = true;
  }
}

// A tween still waiting out its delay counts too.
bool TweenManager::IsTweening(const SceneObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
    return !t->finished_ && t->hasOwner_ && t->owner_.Get() == &object;
  });
}

bool TweenManager::IsTweening(int id) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [id](const auto& t) { return t->id_ == id && !t->finished_; });
}

void TweenManager::Step(Tween& tween, float delta) {
  if (tween.hasOwner_ && !tween.owner_) {
    tween.finished_ = true;  // its object is gone: no completion
    return;
  }
  tween.elapsed_ += delta;
  // The small slack lets a delay that ends on a frame boundary end in that frame despite rounding.
  if (tween.elapsed_ + 1e-6 < tween.delay_) return;
  if (!tween.started_) {
    tween.apply_ = tween.begin_();
    tween.started_ = true;
  }
  // As with timed waits, a tween that ends on a frame boundary ends in that frame.
  const double progress =
      tween.duration_ > 0.0f ? (tween.elapsed_ - tween.delay_) / tween.duration_ + 1e-6 : 1.0;
  // Elapsed time includes the delay: with delay 1 and duration 0.4, an elapsed 1.1 gives 0.1 / 0.4
  // = 0.25. Time beyond the end is cut to 1.
  const float linear = static_cast<float>(std::min(1.0, progress));
  // The last step applies exactly 1 whatever the curve returns, so the tween lands on its end
  // value.
  const float eased = linear >= 1.0f ? 1.0f : Evaluate(tween.ease_, linear);
  tween.apply_(eased);
  if (tween.onUpdate_) tween.onUpdate_(eased);
  if (linear >= 1.0f) {
    // Flagged before the completion runs, so that callback sees this tween as over and can start
    // another in its place even at full capacity.
    tween.finished_ = true;
    if (tween.onComplete_) tween.onComplete_();
  }
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  // Tweens created by callbacks wait for the next update.
  const size_t count = tweens_.size();
  // Goes by index because a callback that adds a tween invalidates the deque's iterators.
  for (size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    // An earlier callback in this same walk may have cancelled it.
    if (tween.finished_) continue;
    Step(tween, tween.ignoreTimeScale_ ? unscaledDeltaTime : deltaTime);
  }
  // Destroys the ended tweens, so references handed out for them end here; their ids are not used
  // again.
  std::erase_if(tweens_, [](const auto& t) { return t->finished_; });
}

}  // namespace engine
