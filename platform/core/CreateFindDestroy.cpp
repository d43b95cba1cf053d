/*
 * Creates, copies, marks for destruction and finds objects in the current engine's scenes. New
 * objects go to the parent's scene, or to the active one without a parent. Both Instantiate
 * overloads leave the building to TemplateBuilder and take an empty result as failure, which they
 * log before returning nullptr.
 */
#include "platform/core/CreateFindDestroy.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TemplateBuilder.h"

namespace engine {

namespace {

Scene& SceneFor(Transform* parent) {
  return parent ? parent->Owner().GetScene() : Engine::Current().Scenes().ActiveScene();
}

// Keeps the visitor's last answer, because a search that ended in the active scene must not go on
// into the persistent one.
template <class Visitor>
void VisitLoadedScenes(bool includeInactive, Visitor&& visit) {
  SceneManager& scenes = Engine::Current().Scenes();
  bool going = true;
  auto guarded = [&](const SceneObject& o) { return going = visit(o); };
  scenes.ActiveScene().Visit(includeInactive, guarded);
  if (going) scenes.PersistentScene().Visit(includeInactive, guarded);
}

}  // namespace

SceneObject* CreateObject(const std::string& name, Transform* parent) {
  SceneObject* object = SceneFor(parent).CreateObject(name);
  if (parent) object->GetTransform().SetParent(parent, false);
  return object;
}

void Destroy(SceneObject* object) {
  if (object) Lifecycle::Of().MarkForDestroy(*object);
}

void Destroy(Component* component) {
  if (component) Lifecycle::Of().MarkForDestroy(*component);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
  std::string error;
  std::vector<SceneObject*> built =
      TemplateBuilder::Copy(original, SceneFor(parent), parent, &error);
  if (built.empty()) {
    Log::Error("{}", error);
    return nullptr;
  }
  // A copy keeps the original's world placement when it has no parent of its own.
  if (!parent)
    built.front()->GetTransform().SetPositionAndRotation(original.GetTransform().Position(),
                                                         original.GetTransform().Rotation());
  return built.front();
}

SceneObject* Instantiate(const Template& source, Transform* parent) {
  std::string error;
  std::vector<SceneObject*> built =
      TemplateBuilder::Build(source, SceneFor(parent), parent, &error);
  if (built.empty()) {
    // Nothing built and no error text means the template had no objects, so the message names its
    // file.
    Log::Error("{}", error.empty() ? source.File() + ": the template has no objects" : error);
    return nullptr;
  }
  return built.front();
}

std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) {
  std::vector<SceneObject*> found;
  VisitLoadedScenes(false, [&](const SceneObject& o) {
    // Destruction waits for the end of the frame, so a marked object can still be met and has to
    // be left out. The visitor is handed const objects, hence the cast.
    if (o.CompareTag(tag) && !o.IsBeingDestroyed()) found.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  return found;
}

SceneObject* FindWithTag(const std::string& tag) {
  SceneObject* found = nullptr;
  VisitLoadedScenes(false, [&](const SceneObject& o) {
    if (o.CompareTag(tag) && !o.IsBeingDestroyed()) found = const_cast<SceneObject*>(&o);
    // False ends the search, so a match in the active scene wins over one in the persistent scene.
    return found == nullptr;
  });
  return found;
}

SceneObject* FindObjectByName(const std::string& name) {
  SceneObject* found = nullptr;
  VisitLoadedScenes(false, [&](const SceneObject& o) {
    // When several objects share the name, the first one met is returned.
    if (o.Name() == name && !o.IsBeingDestroyed()) found = const_cast<SceneObject*>(&o);
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
