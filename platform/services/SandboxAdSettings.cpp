/*
 * Builds the sandbox settings by laying the values of a JSON file over the defaults in the struct.
 * Load starts from a default object and returns it as it is when the file is absent, unparsable or
 * not an object. Otherwise a SettingsReader takes one field at a time, and a value it rejects
 * leaves that field's default in place without stopping the rest. Override applies the same rule
 * to a single rate from elsewhere, and ShowSeconds picks a duration by format.
 */
#include "platform/services/SandboxAdSettings.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine::services {

namespace {

// Keeps references to the path and the parsed JSON, so both must outlive the reader.
class SettingsReader {
 public:
  SettingsReader(const std::string& path, const nlohmann::json& json) : path_(path), json_(json) {}

  void Number(const char* key, double& target, double min, double max) {
    const auto found = json_.find(key);
    if (found == json_.end()) return;
    // Both bounds are allowed: a fill_rate of 1 is taken, while 1.5 is logged and leaves 0.9.
    if (!found->is_number() || found->get<double>() < min || found->get<double>() > max) {
      Log::Error("{}: \"{}\" must be a number from {} to {}; it stays {}", path_, key, min, max,
                 target);
      return;
    }
    target = found->get<double>();
  }

  void Range(const nlohmann::json& value, const std::string& key, double& low, double& high) {
    // The array and size tests come first because the indexing after them needs two elements.
    // Equal ends pass, so [1, 1] gives a fixed value.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
        value[0].get<double>() < 0 || value[1].get<double>() < value[0].get<double>()) {
      Log::Error("{}: \"{}\" must be [min, max] with 0 <= min <= max; it stays [{}, {}]", path_,
                 key, low, high);
      return;
    }
    // Both ends are written together, so a pair never mixes one end from the file with one
    // default.
    low = value[0].get<double>();
    high = value[1].get<double>();
  }

  void Text(const char* key, std::string& target) {
    const auto found = json_.find(key);
    if (found == json_.end()) return;
    if (!found->is_string()) {
      Log::Error("{}: \"{}\" must be text; it stays \"{}\"", path_, key, target);
      return;
    }
    target = found->get<std::string>();
  }

  void Texts(const char* key, std::vector<std::string>& target) {
    const auto found = json_.find(key);
    if (found == json_.end()) return;
    std::vector<std::string> texts;
    if (found->is_array()) {
      for (const auto& item : *found) {
        if (item.is_string()) texts.push_back(item.get<std::string>());
      }
    }
    // A single entry that is not text makes the sizes differ and rejects the whole list. An empty
    // list is refused because DrawLoad picks an element by index.
    if (texts.empty() || texts.size() != found->size()) {
      Log::Error("{}: \"{}\" must be a non-empty list of texts; the defaults stay", path_, key);
      return;
    }
    target = std::move(texts);
  }

 private:
  const std::string& path_;
  const nlohmann::json& json_;
};

}  // namespace

SandboxAdSettings SandboxAdSettings::Load(const std::string& path) {
  SandboxAdSettings settings;
  if (!std::filesystem::exists(path)) {
    Log::Info(
        "Sandbox ads: no ads.json in the data folder; using the default fill and failure "
        "rates");
    return settings;
  }
  nlohmann::json json;
  try {
    std::ifstream file(path);
    // A file that exists but cannot be opened reads as empty input, which the parser also reports
    // by throwing, so it ends in the handler below.
    json = nlohmann::json::parse(file);
  } catch (const nlohmann::json::exception& error) {
    Log::Error("{}: not valid JSON ({}); the sandbox ad network uses its defaults", path,
               error.what());
    return settings;
  }
  if (!json.is_object()) {
    Log::Error("{}: must hold a JSON object; the sandbox ad network uses its defaults", path);
    return settings;
  }
  SettingsReader read(path, json);
  read.Number("fill_rate", settings.fillRate, 0, 1);
  read.Number("failure_rate", settings.failureRate, 0, 1);
  read.Number("display_failure_rate", settings.displayFailureRate, 0, 1);
  // Indexing a non-const JSON object with a missing key would insert a null, which Range would
  // then report as an error; hence the test first.
  if (json.contains("load_latency_seconds")) {
    read.Range(json["load_latency_seconds"], "load_latency_seconds", settings.minLoadLatency,
               settings.maxLoadLatency);
  }
  read.Number("init_seconds", settings.initSeconds, 0, 60);
  read.Number("interstitial_seconds", settings.interstitialSeconds, 0.1, 600);
  read.Number("rewarded_seconds", settings.rewardedSeconds, 0.1, 600);
  read.Number("app_open_seconds", settings.appOpenSeconds, 0.1, 600);
  read.Number("view_refresh_seconds", settings.viewRefreshSeconds, 1, 3600);
  read.Text("country_code", settings.countryCode);
  read.Texts("networks", settings.networks);
  if (json.contains("revenue")) {
    const nlohmann::json& revenue = json["revenue"];
    for (size_t i = 0; i < settings.revenue.size(); ++i) {
      // The index doubles as the AdFormat value, matching how Revenue looks up the array, so the
      // array's order must follow the enum.
      const char* name = AdFormatName(static_cast<AdFormat>(i));
      if (!revenue.is_object() || !revenue.contains(name)) continue;
      read.Range(revenue[name], std::string("revenue.") + name, settings.revenue[i].min,
                 settings.revenue[i].max);
    }
  }
  return settings;
}

void SandboxAdSettings::Override(const char* name, std::optional<double> value, double& rate) {
  // Without a value, the rate keeps whatever it already held.
  if (!value) return;
  if (*value < 0 || *value > 1) {
    Log::Error("Sandbox ads: the {} must be from 0 to 1, not {}; it stays {}", name, *value, rate);
    return;
  }
  rate = *value;
}

double SandboxAdSettings::ShowSeconds(AdFormat format) const {
  switch (format) {
    case AdFormat::Rewarded:
      return rewardedSeconds;
    case AdFormat::AppOpen:
      return appOpenSeconds;
    // Any format without a duration of its own gets the interstitial's.
    default:
      return interstitialSeconds;
  }
}

}  // namespace engine::services
