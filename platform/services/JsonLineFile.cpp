#include "platform/services/JsonLineFile.h"

#include "platform/core/Log.h"

namespace engine::services {

JsonLineFile::JsonLineFile(std::string path) : path_(std::move(path)) {
  file_.open(path_, std::ios::out | std::ios::app);
  usable_ = file_.is_open();
  if (!usable_) {
    Log::Error("Cannot open {} for writing; its events are kept in the trace only", path_);
  }
}

void JsonLineFile::Append(const nlohmann::ordered_json& line) {
  if (!usable_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // A line per event, flushed at once: a crash loses at most the event being written.
  file_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  file_.flush();
}

}  // namespace engine::services
