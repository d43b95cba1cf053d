#pragma once
// A loaded scene: owns its scene objects. The engine has the active scene and the persistent
// scene that holds objects marked to survive scene loads.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& Name() const { return name_; }

  // A new root object; it is awoken at once unless a template batch is being built.
  SceneObject* CreateObject(const std::string& name);

  const std::vector<SceneObject*>& Roots() const { return roots_; }
  int ObjectCount() const { return static_cast<int>(objects_.size()); }
  // Walks of a whole scene so far (Visit). What runs every frame keeps to lists kept as
  // components come and go (LiveComponents) instead; tests check it by this count.
  static long long WalkCount() { return walks_; }

  // Depth first over every root; the visitor returns false to stop.
  template <class Visitor>
  void Visit(bool includeInactive, Visitor&& visit) const {
    ++walks_;
    for (SceneObject* root : roots_) {
      if (!root->VisitSubtree(includeInactive, visit)) return;
    }
  }

 private:
  static inline long long walks_ = 0;
  friend class Transform;
  friend class Lifecycle;
  friend class SceneManager;
  friend class TemplateBuilder;

  void AddRoot(SceneObject& object, int index = -1);
  void RemoveRoot(SceneObject& object);
  // Moves ownership of object and its descendants into another scene.
  void MoveSubtreeTo(SceneObject& object, Scene& target);
  std::unique_ptr<SceneObject> Take(SceneObject& object);
  void Erase(SceneObject& object);

  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
};

}  // namespace engine
