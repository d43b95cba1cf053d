/*
 * Keeps a scene's objects and moves or destroys whole subtrees of them. objects_ owns every object
 * in no particular order, while roots_ holds plain pointers in root order. Take is the one way a
 * single object leaves objects_: MoveSubtreeTo hands the result to another scene and Erase
 * destroys it. Changes to the roots and moves between scenes also grow HierarchyVersion.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/HierarchyVersion.h"
#include "platform/core/Lifecycle.h"

namespace engine {

Scene::~Scene() {
  // Children before parents would leave dangling parent pointers in the children's transforms;
  // dropping every object at once is safe because no transform is read during destruction.
  roots_.clear();
  objects_.clear();
  HierarchyVersion::Grow();
}

SceneObject* Scene::CreateObject(const std::string& name) {
  auto object = std::make_unique<SceneObject>(*this, name);
  // Stays valid when objects_ grows, because the vector moves only the owning pointers.
  SceneObject* raw = object.get();
  objects_.push_back(std::move(object));
  roots_.push_back(raw);
  HierarchyVersion::Grow();
  return raw;
}

void Scene::AddRoot(SceneObject& object, int index) {
  HierarchyVersion::Grow();
  // The default -1 and any index past the end append; with three roots, index 1 inserts before the
  // second and index 3 appends.
  if (index < 0 || index >= static_cast<int>(roots_.size())) {
    roots_.push_back(&object);
  } else {
    roots_.insert(roots_.begin() + index, &object);
  }
}

void Scene::RemoveRoot(SceneObject& object) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (it != roots_.end()) roots_.erase(it);
  HierarchyVersion::Grow();
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const auto& owned) { return owned.get() == &object; });
  if (it == objects_.end()) return nullptr;
  // The last element fills the gap, which avoids shifting the rest but changes the order of
  // objects_. Taking the pointer out first leaves a null there, so this also works when the object
  // is itself the last.
  std::unique_ptr<SceneObject> taken = std::move(*it);
  *it = std::move(objects_.back());
  objects_.pop_back();
  return taken;
}

void Scene::MoveSubtreeTo(SceneObject& object, Scene& target) {
  HierarchyVersion::Grow();
  // Collected before anything moves, inactive objects included, so the walk is over when ownership
  // changes. roots_ is not touched in either scene.
  std::vector<SceneObject*> subtree;
  object.VisitSubtree(true, [&](const SceneObject& o) {
    subtree.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  for (SceneObject* o : subtree) {
    // An object this scene does not own gives nullptr and is skipped.
    if (auto owned = Take(*o)) {
      owned->scene_ = &target;
      target.objects_.push_back(std::move(owned));
    }
  }
}

void Scene::Erase(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  object.VisitSubtree(true, [&](const SceneObject& o) {
    subtree.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  // Done while the whole subtree is still alive, since it works through the object's transform.
  object.GetTransform().DetachFromParent();
  // Deepest first, so no child outlives the parent its transform points at.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) Take(**it).reset();
}

}  // namespace engine
