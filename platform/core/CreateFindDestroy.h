#pragma once
// Creating, copying, finding and destroying scene objects.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace engine {

class Template;

// A new object in the active scene, or under parent (in the parent's scene).
SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);

// Deferred to the end of the frame; handles go missing then. Destroying an object destroys its
// components and children. Calling it twice is harmless.
void Destroy(SceneObject* object);
void Destroy(Component* component);

// Copies the object with its components' registered fields and its children; references
// between objects of the copy point into the copy, others are kept. Awoken as one batch.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
// Builds a template (prefab or level). nullptr, with the error in the log, when it is broken.
SceneObject* Instantiate(const Template& source, Transform* parent = nullptr);

// Active objects of the active and persistent scenes, in hierarchy order.
std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag);
SceneObject* FindWithTag(const std::string& tag);
SceneObject* FindObjectByName(const std::string& name);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  auto visit = [&](const SceneObject& o) {
    for (T* c : o.GetComponents<T>()) {
      if (includeInactive || c->Enabled()) found.push_back(c);
    }
    return true;
  };
  Engine::Current().Scenes().ActiveScene().Visit(includeInactive, visit);
  Engine::Current().Scenes().PersistentScene().Visit(includeInactive, visit);
  return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  auto visit = [&](const SceneObject& o) {
    for (T* c : o.GetComponents<T>()) {
      if (!found && (includeInactive || c->Enabled())) found = c;
    }
    return found == nullptr;
  };
  Engine::Current().Scenes().ActiveScene().Visit(includeInactive, visit);
  if (!found) Engine::Current().Scenes().PersistentScene().Visit(includeInactive, visit);
  return found;
}

}  // namespace engine
