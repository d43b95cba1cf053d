/*
 * Turns text or a file into a Template after checking its outer shape: the root must be an object
 * and objects, if present, an array. The nodes inside are not checked here. Failures return
 * nullptr and fill error when it is given.
 */
#include "platform/core/Template.h"

#include <fstream>
#include <sstream>

#include "platform/core/TemplateJson.h"

namespace engine {

std::shared_ptr<Template> Template::Parse(const std::string& text, const std::string& file,
                                          std::string* error) {
  nlohmann::json root;
  try {
    // ReadCommonJson gets the first try; when it returns false, the full parser does the work or
    // throws.
    if (!ReadCommonJson(text, root)) root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Parse errors, and numbers beyond the range of a double (1e999), which the parser reports
    // as out of range.
    if (error) *error = file + ": not valid JSON (" + e.what() + ")";
    return nullptr;
  }
  if (!root.is_object()) {
    if (error) *error = file + ": a template is a JSON object";
    return nullptr;
  }
  if (root.contains("objects") && !root["objects"].is_array()) {
    if (error) *error = file + ": objects: expected an array of objects";
    return nullptr;
  }
  return std::make_shared<Template>(file, std::move(root));
}

std::shared_ptr<Template> Template::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": file is missing or cannot be read";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

}  // namespace engine
