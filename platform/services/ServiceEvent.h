#pragma once
// The handlers a service calls back for one kind of event. Each service says on which thread its
// events run; every ad event runs on the main thread.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::services {

using SubscriptionId = std::uint64_t;

template <class... Args>
class ServiceEvent {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId Subscribe(Handler handler) {
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }

  // A service outlives the scenes: a component that subscribed must unsubscribe when it goes, or
  // the next callback runs on a destroyed object.
  void Unsubscribe(SubscriptionId id) {
    std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
  }

  // Handlers may subscribe and unsubscribe from inside a call: those present when it began run,
  // except any removed on the way.
  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = handlers_;
    for (const Entry& entry : snapshot) {
      if (Subscribed(entry.id)) entry.handler(args...);
    }
  }

 private:
  struct Entry {
    SubscriptionId id;
    Handler handler;
  };

  bool Subscribed(SubscriptionId id) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [id](const Entry& entry) { return entry.id == id; });
  }

  std::vector<Entry> handlers_;
  SubscriptionId lastId_ = 0;
};

}  // namespace engine::services
