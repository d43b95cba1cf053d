#pragma once
// The live components (enabled, on an active object) of the types that systems look through
// every frame, such as cameras and renderers: lists kept as components come and go, so that a
// frame walks no scene. A type's list starts the first time it is asked for, in the order the
// components went live; it belongs to the current engine.

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class LiveComponents {
 public:
  LiveComponents() = default;
  LiveComponents(const LiveComponents&) = delete;
  LiveComponents& operator=(const LiveComponents&) = delete;
  ~LiveComponents();

  // The current engine's list of T. Do not enable, disable, add or destroy components while
  // going through it.
  template <class T>
  static const std::vector<T*>& Of();

  // The lifecycle tells of each component going live and leaving.
  void Joined(Component& component);
  void Left(Component& component);

 private:
  class List {
   public:
    virtual ~List() = default;
    virtual void Add(Component& component) = 0;
    virtual void Remove(Component& component) = 0;
  };
  template <class T>
  class TypedList : public List {
   public:
    void Add(Component& component) override {
      if (T* typed = dynamic_cast<T*>(&component)) {
        owners.push_back(&component);
        items.push_back(typed);
      }
    }
    void Remove(Component& component) override {
      for (size_t i = 0; i < owners.size(); ++i) {
        if (owners[i] != &component) continue;
        owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(i));
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
    std::vector<Component*> owners;
    std::vector<T*> items;
  };

  static LiveComponents& Current();
  static int NextTypeId();
  template <class T>
  static int TypeId() {
    static const int id = NextTypeId();
    return id;
  }
  // Starts a list with the components that are live already.
  void Start(int id, std::unique_ptr<List> list);

  std::vector<std::unique_ptr<List>> lists_;  // by type id; null where not asked for
};

template <class T>
const std::vector<T*>& LiveComponents::Of() {
  LiveComponents& registry = Current();
  const int id = TypeId<T>();
  if (id >= static_cast<int>(registry.lists_.size()) || !registry.lists_[id]) {
    registry.Start(id, std::make_unique<TypedList<T>>());
  }
  return static_cast<TypedList<T>&>(*registry.lists_[id]).items;
}

}  // namespace engine
