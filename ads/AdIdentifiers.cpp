/*
 * Builds a full set of ad identifiers from a settings file. Load starts from the test identifiers
 * in the struct and lets ReadText replace them one by one, so a bad entry costs that entry alone.
 * A missing file, a parse error or a wrong top-level type returns the set untouched.
 */
#include "ads/AdIdentifiers.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace flingblade {

namespace {

// Never put the value into a message: it is a secret.
void ReadText(const std::string& path, const nlohmann::json& object, const char* where,
              const char* key, std::string& target) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  // The type test stands before get because get<std::string> throws on a number or null, and this
  // code runs outside Load's try block.
  if (!found->is_string() || found->get<std::string>().empty()) {
    engine::Log::Error("{}: \"{}{}\" must be a non-empty text; the sandbox test identifier is used",
                       path, where, key);
    return;
  }
  target = found->get<std::string>();
}

}  // namespace

AdIdentifiers AdIdentifiers::Load(const std::string& path) {
  AdIdentifiers ids;
  if (!std::filesystem::exists(path)) {
    engine::Log::Info("Ads: no ads.json in the data folder; the sandbox test identifiers are used");
    return ids;
  }
  nlohmann::json json;
  try {
    std::ifstream file(path);
    json = nlohmann::json::parse(file);
  } catch (const nlohmann::json::exception&) {
    // The parser's message quotes the text around the fault, which may be an identifier.
    engine::Log::Error("{}: not valid JSON; the sandbox test identifiers are used", path);
    return ids;
  }
  // Text such as [] or 5 parses without error, so the type needs its own test.
  if (!json.is_object()) {
    engine::Log::Error("{}: must hold a JSON object; the sandbox test identifiers are used", path);
    return ids;
  }
  ReadText(path, json, "", "sdk_key", ids.sdkKey);
  ReadText(path, json, "", "app_open_ad_unit", ids.appOpenService);
  const auto units = json.find("ad_units");
  // The two top-level texts are already taken over here, so a file without ad_units still sets
  // them.
  if (units == json.end()) return ids;
  if (!units->is_object()) {
    engine::Log::Error(
        "{}: \"ad_units\" must be an object of format to ad unit; the sandbox test "
        "identifiers are used",
        path);
    return ids;
  }
  ReadText(path, *units, "ad_units.", "banner", ids.banner);
  ReadText(path, *units, "ad_units.", "interstitial", ids.interstitial);
  ReadText(path, *units, "ad_units.", "rewarded", ids.rewarded);
  ReadText(path, *units, "ad_units.", "mrec", ids.mrec);
  ReadText(path, *units, "ad_units.", "app_open", ids.appOpen);
  return ids;
}

}  // namespace flingblade
