#pragma once
// A list of listeners that an interface element calls, such as a scroll view's value change or
// an input field's end of editing. Listeners added while the event runs wait for the next call,
// and a listener may clear the list from inside its own call.

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool Empty() const { return listeners_.empty(); }

  void Invoke(Args... args) const {
    // A copy, so a listener that adds or removes listeners does not invalidate the walk.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
      if (listener) listener(args...);
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine::ui
