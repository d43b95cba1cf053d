#pragma once
// A node of a scene: name, tag, layer, active flag, transform, components and children.
// Objects are created through Scene::CreateObject or Instantiate and removed with Destroy;
// never delete one directly.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }
  SceneObject* Parent() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // True from the Destroy call until the object is gone at the end of the frame.
  bool IsBeingDestroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = Component::Make<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Takes a component built elsewhere (the template loader builds them by type name).
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = As<T>(c.get()); typed && !c->destroyed_) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* typed = As<T>(c.get()); typed && !c->destroyed_) found.push_back(typed);
    }
    return found;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const SceneObject& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitSubtree(includeInactive, [&](const SceneObject& o) {
      for (T* c : o.GetComponents<T>()) found.push_back(c);
      return true;
    });
    return found;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->Parent()) {
      if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Depth-first walk of this object and its descendants; the visitor returns false to stop.
  // Inactive branches are skipped unless includeInactive.
  template <class Visitor>
  bool VisitSubtree(bool includeInactive, Visitor&& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_.Children()) {
      if (!child->Owner().VisitSubtree(includeInactive, visit)) return false;
    }
    return true;
  }

 private:
  // A final class is matched by its type alone, several times cheaper than a cast that searches
  // the class hierarchy (the layout pass looks up every interface element's rect each frame).
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  friend class Scene;
  friend class Lifecycle;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
