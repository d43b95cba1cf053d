/*
 * Loads a pointer script or a recording and feeds it back by frame. Load looks at the first line
 * that is not blank: a header makes the file a recording, and anything else sends it to the script
 * reader. ReadRecordingLine sorts the lines of a recording into inputs, frame times, hashes and
 * the end of the run. During play, ApplyInputs sends the inputs that are due, while FrameTime and
 * RecordedHash look up values by frame.
 */
#include "app/Replay.h"

#include <cmath>
#include <fstream>

namespace flingblade {

// The kind is not set, here or for the pointer lines of a recording, so both depend on FrameInput
// starting out as a pointer. The script's order is kept, as ApplyInputs needs it.
Replay::Replay(const std::vector<ScriptedPointer>& script) {
  for (const ScriptedPointer& pointer : script) {
    FrameInput input;
    input.frame = pointer.frame;
    input.pointer = pointer.event;
    inputs_.push_back(input);
  }
}

bool Replay::Load(const std::string& path, Replay& replay, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  // Starts out blank so that the loop below runs at least once and stops at the first line with
  // content, with its number in line. A file of blank lines only ends up as an empty script.
  std::string text;
  int line = 0;
  while (text.find_first_not_of(" \t\r") == std::string::npos && std::getline(in, text)) ++line;
  const nlohmann::json first = nlohmann::json::parse(text, nullptr, false);
  if (!RecordingHeader::IsHeader(first)) {
    std::vector<ScriptedPointer> script;
    // Opens the file again from its start, because the first line has already been taken from this
    // stream.
    if (!LoadInputScript(path, script, error)) return false;
    replay = Replay(script);
    return true;
  }
  // Clears whatever the caller's replay held. A later error can leave it partly loaded, so it
  // should be used only after true.
  replay = Replay();
  RecordingHeader header;
  if (!RecordingHeader::FromJson(first, header, error)) {
    error = path + ":" + std::to_string(line) + ": " + error;
    return false;
  }
  replay.header_ = std::move(header);
  while (std::getline(in, text)) {
    ++line;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    std::string what;
    if (j.is_discarded() || !j.is_object()) {
      what = "not a JSON object";
    } else {
      // The result can be ignored because every false return also fills what, which is tested
      // below.
      replay.ReadRecordingLine(j, what);
    }
    if (!what.empty()) {
      error = path + ":" + std::to_string(line) + ": " + what;
      return false;
    }
  }
  return true;
}

// The members dt, hash and end are tried in that order before the inputs, so a line with "dt" is
// read as a frame time whatever else it holds.
bool Replay::ReadRecordingLine(const nlohmann::json& j, std::string& error) {
  if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 1) {
    error = "\"frame\" must be a whole number from 1";
    return false;
  }
  const long long frame = j["frame"].get<long long>();
  if (end_) {
    error = "nothing may follow the end of the run";
    return false;
  }
  if (j.contains("dt")) {
    // Frame n is stored at index n - 1, so gaps would shift all later times. After two times the
    // next must be for frame 3.
    if (frame != static_cast<long long>(frameTimes_.size()) + 1) {
      error = "the frame times must come one a frame, from frame 1";
      return false;
    }
    const double dt = j["dt"].is_number() ? j["dt"].get<double>() : -1.0;
    if (!std::isfinite(dt) || dt < 0) {
      error = "\"dt\" must be the frame's real seconds";
      return false;
    }
    frameTimes_.push_back(dt);
    return true;
  }
  if (j.contains("hash")) {
    if (!j["hash"].is_string()) {
      error = "\"hash\" must be a text";
      return false;
    }
    hashes_[frame] = j["hash"].get<std::string>();
    return true;
  }
  if (j.contains("end")) {
    // With 600 frame times read, the end must name frame 600.
    if (frame != static_cast<long long>(frameTimes_.size())) {
      error = "the run must end on its last timed frame";
      return false;
    }
    end_ = frame;
    return true;
  }
  // ApplyInputs stops at the first input of a later frame, so one out of order would be held back.
  // Inputs are compared only with each other, not with times or hashes.
  if (!inputs_.empty() && frame < inputs_.back().frame) {
    error = "frames must not go backwards";
    return false;
  }
  FrameInput input;
  input.frame = frame;
  const std::string type = j.value("type", "");
  if (type == "key" || type == "text") {
    input.kind = FrameInput::Kind::Key;
    const bool ok = type == "key" ? j.contains("key") && j["key"].is_number_integer()
                                  : j.contains("text") && j["text"].is_string();
    if (!ok) {
      error = type == "key" ? "a key needs its \"key\" code" : "typed text needs its \"text\"";
      return false;
    }
    if (type == "key") input.key.key = j["key"].get<int>();
    if (type == "text") input.key.text = j["text"].get<std::string>();
    input.key.alt = j.value("alt", false);
  } else if (type == "size") {
    input.kind = FrameInput::Kind::Size;
    if (!j.contains("w") || !j["w"].is_number_integer() || !j.contains("h") ||
        !j["h"].is_number_integer() || j["w"].get<int>() < 1 || j["h"].get<int>() < 1) {
      error = "a size needs \"w\" and \"h\" in pixels";
      return false;
    }
    input.size = {j["w"].get<int>(), j["h"].get<int>()};
  } else if (type == "pause" || type == "resume") {
    input.kind = type == "pause" ? FrameInput::Kind::Pause : FrameInput::Kind::Resume;
  } else {
    // Any other type arrives here too, and ParsePointerLine refuses those it does not know.
    ScriptedPointer pointer;
    if (!ParsePointerLine(j, pointer, error)) return false;
    input.pointer = pointer.event;
    if (j.contains("id") && j["id"].is_number_integer()) input.pointer.pointerId = j["id"];
  }
  inputs_.push_back(input);
  return true;
}

// next_ only moves forward, so frames must be passed in rising order. With inputs at 5, 5 and 8,
// frame 5 sends two and frame 8 the third; if a frame is skipped, the next call catches up on its
// inputs.
void Replay::ApplyInputs(long long frame, engine::Engine& engine) {
  for (; next_ < inputs_.size() && inputs_[next_].frame <= frame; ++next_) {
    const FrameInput& input = inputs_[next_];
    switch (input.kind) {
      case FrameInput::Kind::Pointer:
        engine::Input::QueuePointer(input.pointer);
        break;
      case FrameInput::Kind::Key:
        engine::Input::QueueKey(input.key);
        break;
      case FrameInput::Kind::Size:
        engine::Input::SetScreenSize(input.size);
        break;
      case FrameInput::Kind::Pause:
        engine.SetPaused(true);
        break;
      case FrameInput::Kind::Resume:
        engine.SetPaused(false);
        break;
    }
  }
}

// The fallback serves scripts, which have no times, and frames past the last recorded one.
double Replay::FrameTime(long long frame, double fallback) const {
  if (frame < 1 || frame > static_cast<long long>(frameTimes_.size())) return fallback;
  return frameTimes_[static_cast<size_t>(frame - 1)];
}

// Null means that no hash was recorded for the frame. The pointer leads into the replay's own
// table, so it must not be kept after the replay is gone or loaded anew.
const std::string* Replay::RecordedHash(long long frame) const {
  auto it = hashes_.find(frame);
  return it == hashes_.end() ? nullptr : &it->second;
}

}  // namespace flingblade
