#pragma once
// Builds scene objects from a parsed template, and writes live objects back into template form
// so they can be copied. Engine-internal: game code uses Instantiate and the scene manager.

#include <string>
#include <vector>

#include "platform/core/FieldIO.h"
#include "platform/core/Template.h"

namespace engine {

class Scene;
class Transform;

class TemplateBuilder {
 public:
  // Builds every object of the template, under parent or as roots of the scene, inside one
  // lifecycle batch: nothing awakes before every object of it exists and every reference is set.
  // On failure nothing of it stays, and error reads "file: path: what is wrong".
  // What a copy's text points at outside itself: objects out of the copied subtree and assets
  // made by code.
  struct Outside {
    std::vector<SceneObject*> objects;
    std::vector<FieldReader::CodeAsset> assets;
  };

  static std::vector<SceneObject*> Build(const Template& source, Scene& scene, Transform* parent,
                                         std::string* error, Outside outside = {});

  // A copy of a live object and its subtree, built as Build would build what Write writes of it,
  // without the written form in between.
  static std::vector<SceneObject*> Copy(const SceneObject& original, Scene& scene,
                                        Transform* parent, std::string* error);

  // The object and its subtree as a template node; what it points at outside is listed in
  // outside (pass it to Build).
  static Json Write(const SceneObject& object, Outside& outside);
};

}  // namespace engine
