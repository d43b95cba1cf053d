/*
 * Builds a material from JSON, starting from a default Material and overwriting the members that
 * are present. Load reads the file and hands the document to Parse, which stops at the first bad
 * member, reports it with the file's name and returns null, so a caller never receives a
 * half-filled material.
 */
#include "platform/render/MaterialFile.h"

#include "platform/core/JsonFile.h"
#include "platform/core/Resources.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// An absent member counts as success and leaves the colour as it was. False can leave some
// components already written, which does no harm because Parse then drops the material.
bool ReadColour(const Json& json, const char* member, glm::vec4& colour) {
  if (!json.contains(member)) return true;
  const Json& c = json[member];
  if (!c.is_array() || (c.size() != 3 && c.size() != 4)) return false;
  // Three numbers set only r, g and b, so [1, 0, 0] keeps the default alpha of 1.
  for (size_t k = 0; k < c.size(); ++k) {
    if (!c[k].is_number()) return false;
    colour[static_cast<int>(k)] = c[k].get<float>();
  }
  return true;
}

}  // namespace

std::shared_ptr<Material> MaterialFile::Parse(const Json& json, const std::string& file,
                                              std::string* error) {
  // Returns a null pointer constant, which becomes the empty shared_ptr that Parse returns.
  auto fail = [&](const std::string& member, const std::string& message) {
    if (error) *error = file + ": " + member + ": " + message;
    return nullptr;
  };
  if (!json.is_object()) return fail("material", "expected an object");
  auto material = std::make_shared<Material>();
  material->name = file;
  if (json.contains("shader")) {
    const Json& shader = json["shader"];
    // A value that is not a string equals neither name and ends in the failure below.
    if (shader == "Lit") {
      material->shading = Shading::Lit;
    } else if (shader == "Unlit") {
      material->shading = Shading::Unlit;
    } else {
      return fail("shader", "expected \"Lit\" or \"Unlit\"");
    }
  }
  if (!ReadColour(json, "colour", material->colour)) {
    return fail("colour", "expected [r, g, b] or [r, g, b, a] in 0..1");
  }
  if (!ReadColour(json, "effectColour", material->effectColour)) {
    return fail("effectColour", "expected [r, g, b] or [r, g, b, a] in 0..1");
  }
  if (json.contains("transparent")) {
    if (!json["transparent"].is_boolean()) return fail("transparent", "expected true or false");
    material->transparent = json["transparent"].get<bool>();
  }
  // An explicit null means the same as leaving the member out: no texture.
  if (json.contains("mainTexture") && !json["mainTexture"].is_null()) {
    if (!json["mainTexture"].is_string()) return fail("mainTexture", "expected a resource path");
    std::string reason;
    material->mainTexture =
        Resources::Load<Texture>(json["mainTexture"].get<std::string>(), &reason);
    // A texture that cannot be loaded fails the whole material, with the loader's reason passed
    // on.
    if (!material->mainTexture) return fail("mainTexture", reason);
  }
  if (json.contains("floats")) {
    const Json& floats = json["floats"];
    if (!floats.is_object()) return fail("floats", "expected {\"_Name\": number, ...}");
    for (const auto& [name, value] : floats.items()) {
      if (!value.is_number()) return fail("floats." + name, "expected a number");
      material->floats[name] = value.get<float>();
    }
  }
  return material;
}

std::shared_ptr<Material> MaterialFile::Load(const std::string& file, std::string* error) {
  // With no document, the error is left to ReadJsonFile.
  std::optional<Json> json = ReadJsonFile(file, "material", error);
  return json ? Parse(*json, file, error) : nullptr;
}

}  // namespace engine
