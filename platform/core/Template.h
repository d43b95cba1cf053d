#pragma once
// A parsed template file: a scene, a prefab or a level. See docs/templates.md for the format.
//
// A file is one object node (prefab, level) or {"objects": [nodes]} (scene). A node:
//   {"id": "hero", "name": "Player", "tag": "Player", "layer": "Player" | 3, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "Rigidbody", "mass": 2}, ...],
//    "children": [nodes]}
// or a prefab instance with the same placement keys and
//   {"prefab": "prefabs/Enemy", "overrides": {"": {"Enemy": {"speed": 2}, "active": false},
//                                            "Body/Head": {"SphereCollider": {"radius": 0.3}}},
//    "components": [extra components], "children": [extra nodes]}
// A reference field is {"ref": "hero"} or {"ref": "hero/Body/Head"} (an id, then child names),
// null for none.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Template {
 public:
  Template(std::string file, nlohmann::json root)
      : file_(std::move(file)), root_(std::move(root)) {}

  // nullptr with the reason in error when the text is not JSON or not a template.
  static std::shared_ptr<Template> Parse(const std::string& text, const std::string& file,
                                         std::string* error);
  static std::shared_ptr<Template> LoadFile(const std::string& path, std::string* error);

  const std::string& File() const { return file_; }
  const nlohmann::json& Root() const { return root_; }
  bool IsScene() const { return root_.contains("objects"); }

 private:
  std::string file_;
  nlohmann::json root_;
};

}  // namespace engine
