/*
 * Looks up material properties, copies materials and supplies the two shared defaults.
 */
#include "platform/render/Material.h"

namespace engine {

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats.find(property);
  return it == floats.end() ? fallback : it->second;
}

std::shared_ptr<Material> Material::Clone() const {
  // The texture pointer is copied, not the texture, so both materials share one image.
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

const std::shared_ptr<Material>& Material::DefaultLit() {
  // Built on the first call and then handed to every caller, so a change to it shows wherever the
  // default is used.
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>();
    m->name = "Default-Lit";
    return m;
  }();
  return material;
}

const std::shared_ptr<Material>& Material::DefaultUnlit() {
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>();
    m->name = "Default-Unlit";
    m->shading = Shading::Unlit;
    m->transparent = true;
    return m;
  }();
  return material;
}

}  // namespace engine
