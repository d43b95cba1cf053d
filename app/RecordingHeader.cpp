/*
 * Carries a run's starting conditions to a later replay. Capture takes the preferences from the
 * open store and the settings files from the data folder, and ToJson turns the header into JSON.
 * On the way back FromJson checks the fields, RestoreFiles writes the files, and RestorePrefs
 * fills the store once it is open. The two restoring methods convert values without checking them,
 * so they rely on FromJson having refused the wrong types.
 */
#include "app/RecordingHeader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "platform/core/PreferenceStore.h"

namespace flingblade {

namespace {

// The files of the data folder that change how a run goes: the sandbox network's rates and
// timings, and the remote settings.
constexpr const char* kSettingsFiles[] = {"ads.json", "remote_settings.json"};
// Members of ads.json that name ad accounts: the sandbox ignores them, and they stay out of
// recordings as they stay out of logs.
constexpr const char* kAccountMembers[] = {"sdk_key", "app_open_ad_unit", "ad_units"};

}  // namespace

bool RecordingHeader::IsHeader(const nlohmann::json& line) {
  return line.is_object() && line.contains("recording");
}

// The ordered JSON type writes members in the order they are set, which puts "recording" first.
// The size becomes an array such as [1080, 1920], and a run without a level gets null.
nlohmann::ordered_json RecordingHeader::ToJson() const {
  nlohmann::ordered_json j;
  j["recording"] = kFormat;
  j["build"] = build;
  j["seed"] = seed;
  j["size"] = {size.x, size.y};
  j["scene"] = scene;
  j["level"] = level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json(nullptr);
  j["testing"] = testing;
  j["culture"] = culture;
  j["hash_every"] = hashEvery;
  j["prefs"] = prefs;
  j["files"] = files;
  return j;
}

// Call it only on a line that IsHeader accepts, since "recording" is read without asking whether
// it exists. On failure the header may be partly filled.
bool RecordingHeader::FromJson(const nlohmann::json& j, RecordingHeader& header,
                               std::string& error) {
  if (!j["recording"].is_number_integer() || j["recording"].get<int>() != kFormat) {
    error = "\"recording\": this build reads recordings of format " + std::to_string(kFormat);
    return false;
  }
  auto text = [&](const char* key, std::string& into) {
    if (!j.contains(key) || !j[key].is_string()) {
      error = std::string("\"") + key + "\" must be a text";
      return false;
    }
    into = j[key].get<std::string>();
    return true;
  };
  // The first text that fails stops the chain, so error names that one.
  if (!text("build", header.build) || !text("scene", header.scene) ||
      !text("culture", header.culture)) {
    return false;
  }
  // The parser stores whole numbers from 0 as unsigned, so this one test refuses both -1 and 2.5.
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) {
    error = "\"seed\" must be a whole number from 0";
    return false;
  }
  header.seed = j["seed"].get<unsigned>();
  // A missing size yields null, which fails the array test below. The reference keeps the returned
  // temporary alive until the function ends.
  const nlohmann::json& size = j.value("size", nlohmann::json());
  if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
      !size[1].is_number_integer() || size[0].get<int>() < 1 || size[1].get<int>() < 1) {
    error = "\"size\" must be [width, height] in pixels";
    return false;
  }
  header.size = {size[0].get<int>(), size[1].get<int>()};
  if (j.contains("level") && !j["level"].is_null()) {
    if (!j["level"].is_number_integer() || j["level"].get<int>() < 1) {
      error = "\"level\" must be a level number or null";
      return false;
    }
    header.level = j["level"].get<int>();
  }
  if (!j.contains("testing") || !j["testing"].is_boolean()) {
    error = "\"testing\" must be true or false";
    return false;
  }
  header.testing = j["testing"].get<bool>();
  if (!j.contains("hash_every") || !j["hash_every"].is_number_integer() ||
      j["hash_every"].get<int>() < 1) {
    error = "\"hash_every\" must be a whole number from 1";
    return false;
  }
  header.hashEvery = j["hash_every"].get<int>();
  if (!j.contains("prefs") || !j["prefs"].is_object() || !j.contains("files") ||
      !j["files"].is_object()) {
    error = "\"prefs\" and \"files\" must be objects";
    return false;
  }
  // RestorePrefs reads whatever is not a number as a text, which would throw on a boolean or null,
  // so those are refused here.
  for (const auto& [key, value] : j["prefs"].items()) {
    if (!value.is_number() && !value.is_string()) {
      error = "\"prefs\": \"" + key + "\" must be a number or a text";
      return false;
    }
  }
  // RestoreFiles joins these names to the data folder as they are. Limiting them to the known ones
  // keeps its writes to those files.
  for (const auto& [name, content] : j["files"].items()) {
    const bool known = std::find(std::begin(kSettingsFiles), std::end(kSettingsFiles), name) !=
                       std::end(kSettingsFiles);
    if (!known || !content.is_string()) {
      error = "\"files\": \"" + name + "\" is not a settings file of the data folder";
      return false;
    }
  }
  header.prefs = j["prefs"];
  header.files = j["files"];
  return true;
}

void RecordingHeader::Capture(const std::string& dataDir) {
  prefs = nlohmann::ordered_json::object();
  for (const auto& [key, value] : engine::PreferenceStore::Values()) {
    // The visit stores each value under its own type, which is how RestorePrefs later tells an int
    // from a float: a float 2 is written as 2.0 and read back as a float. The key gets a name of
    // its own because older C++ standards do not let a lambda capture a structured binding.
    std::visit([&, &k = key](const auto& v) { prefs[k] = v; }, value);
  }
  files = nlohmann::ordered_json::object();
  for (const char* name : kSettingsFiles) {
    std::ifstream in(std::filesystem::path(dataDir) / name);
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json content = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    // A file the game cannot read gives the same defaults as no file at all.
    if (content.is_discarded()) continue;
    // Erasing by name throws on anything but an object, so other JSON is kept as it is. A member
    // that is absent is simply passed over.
    if (content.is_object()) {
      for (const char* member : kAccountMembers) content.erase(member);
    }
    // Stored as compact text made from the parsed content, so the spacing of the original file is
    // lost but its values remain.
    files[name] = content.dump();
  }
}

bool RecordingHeader::RestoreFiles(const std::string& dataDir, std::string& error) const {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  for (const auto& [name, content] : files.items()) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / name;
    // Replaces a file of the same name. A folder that could not be created shows up here, as a
    // file that does not open.
    std::ofstream out(path, std::ios::trunc);
    out << content.get<std::string>();
    if (!out) {
      error = path.string() + " cannot be written";
      return false;
    }
  }
  return true;
}

void RecordingHeader::RestorePrefs() const {
  for (const auto& [key, value] : prefs.items()) {
    // Whole numbers must be tested first, because is_number is true for them as well and they
    // would be stored as floats.
    if (value.is_number_integer()) {
      engine::PreferenceStore::SetInt(key, value.get<int>());
    } else if (value.is_number()) {
      engine::PreferenceStore::SetFloat(key, value.get<float>());
    } else {
      engine::PreferenceStore::SetString(key, value.get<std::string>());
    }
  }
}

}  // namespace flingblade
