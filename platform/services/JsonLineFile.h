#pragma once
// A file that grows by one JSON object a line. Safe to append from any thread.

#include <fstream>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::services {

class JsonLineFile {
 public:
  // Opens for appending (creating it); Usable() tells whether that worked. Logs the failure.
  explicit JsonLineFile(std::string path);

  bool Usable() const { return usable_; }
  const std::string& Path() const { return path_; }
  void Append(const nlohmann::ordered_json& line);

 private:
  std::string path_;
  std::mutex mutex_;
  std::ofstream file_;
  bool usable_ = false;
};

}  // namespace engine::services
