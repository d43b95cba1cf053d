/*
 * Feeds each list from the lifecycle: Start fills a new one, then Joined and Left offer it every
 * component that goes live or leaves.
 */
#include "platform/core/LiveComponents.h"

#include <atomic>

#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"

namespace engine {

LiveComponents::~LiveComponents() = default;

LiveComponents& LiveComponents::Current() {
  return Lifecycle::Of().Live();
}

int LiveComponents::NextTypeId() {
  static std::atomic<int> next{0};
  return next++;
}

// Type ids are shared by the whole process, so a new list may leave null gaps: id 5 on two lists
// grows the vector to six.
void LiveComponents::Start(int id, std::unique_ptr<List> list) {
  if (id >= static_cast<int>(lists_.size())) lists_.resize(static_cast<size_t>(id) + 1);
  Lifecycle::Of().ForEachComponent([&](Component& c) {
    if (c.IsActiveAndEnabled()) list->Add(c);
  });
  lists_[id] = std::move(list);
}

void LiveComponents::Joined(Component& component) {
  for (const auto& list : lists_) {
    if (list) list->Add(component);
  }
}

void LiveComponents::Left(Component& component) {
  for (const auto& list : lists_) {
    if (list) list->Remove(component);
  }
}

}  // namespace engine
