/*
 * Turns a file into a JSON value; a failure gives an empty optional, not a parse exception.
 */
#include "platform/core/JsonFile.h"

#include <fstream>

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::string& file, const std::string& kind,
                                           std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = kind + " file '" + file + "' is missing";
    return std::nullopt;
  }
  // The false argument makes a syntax error yield a discarded value instead of throwing.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    if (error) *error = file + ": not valid JSON";
    return std::nullopt;
  }
  return json;
}

}  // namespace engine
