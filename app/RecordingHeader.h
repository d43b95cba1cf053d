#pragma once
// The first line of a recording: what the run depended on besides its inputs. A replay takes the
// run's options from it and starts from the same saved data and settings files, so it plays the
// same game whatever the replaying machine holds.

#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace flingblade {

struct RecordingHeader {
  static constexpr int kFormat = 1;
  std::string build;  // BuildId() of the recording executable
  unsigned seed = 0;
  glm::ivec2 size{1080, 1920};  // the screen at the first frame, in pixels
  std::string scene = "Splash";
  std::optional<int> level;
  bool testing = false;
  std::string culture;  // the number format the services wrote in
  int hashEvery = 60;   // frames between two state hashes
  // The preference store as the run found it: key to int, float or text.
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  // The data folder's settings files by name, as text; identifiers of ad accounts left out.
  nlohmann::ordered_json files = nlohmann::ordered_json::object();

  nlohmann::ordered_json ToJson() const;
  // False with what is wrong in error.
  static bool FromJson(const nlohmann::json& line, RecordingHeader& header, std::string& error);
  // A header line starts every recording and no pointer script.
  static bool IsHeader(const nlohmann::json& line);

  // Reads the settings files of the data folder and the open preference store.
  void Capture(const std::string& dataDir);
  // Writes the recorded settings files into the data folder; false with the reason in error.
  bool RestoreFiles(const std::string& dataDir, std::string& error) const;
  // Puts the recorded values into the open preference store.
  void RestorePrefs() const;
};

}  // namespace flingblade
