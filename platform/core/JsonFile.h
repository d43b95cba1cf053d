#pragma once
// Reads a whole JSON file; the error names the file when it is missing or not JSON.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::string& file, const std::string& kind,
                                           std::string* error);

}  // namespace engine
