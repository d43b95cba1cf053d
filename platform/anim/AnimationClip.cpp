/*
 * Turns a clip's JSON into time-sorted bone curves and events, and answers what a curve holds at a
 * given time. FromJson checks everything into local vectors and builds the clip last, so an error
 * yields null and no half-filled clip. LocalTime maps a state's running time into the clip, and
 * both Sample overloads search the keys through Find, which depends on the order that AddCurve
 * sets up.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

namespace {

// The sort is stable, so entries with equal times keep the order in which they were added. For
// keys this decides which value holds from that moment on; for events, which comes first.
template <class Key>
void SortKeys(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The keys around a time and how far from the earlier to the later one the time lies; the same
// key twice before the first key and after the last.
struct Bracket {
  size_t earlier = 0;
  size_t later = 0;
  float t = 0.0f;
};

// Needs keys sorted by time. For keys at 0, 0.5 and 1, time 0.75 finds the key at 1 as the first
// later one, so the bracket is 1 and 2 with t = 0.25 / 0.5 = 0.5. Of two keys at the same time,
// the second becomes the earlier side once that time is reached, which makes the value jump there.
template <class Key>
Bracket Find(const std::vector<Key>& keys, double time) {
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](double t, const Key& k) { return t < k.time; });
  if (next == keys.begin()) return {0, 0, 0.0f};
  if (next == keys.end()) return {keys.size() - 1, keys.size() - 1, 0.0f};
  const auto later = static_cast<size_t>(next - keys.begin());
  const Key& a = keys[later - 1];
  const double span = next->time - a.time;
  return {later - 1, later, span > 0 ? static_cast<float>((time - a.time) / span) : 1.0f};
}

// Parsing with the path of the value being read, so an error names the field.
struct ClipReader {
  // Held by reference, so the file name must outlive the reader.
  const std::string& file;
  std::string* error;

  // Returns false so that a check can report and fail in one statement. The error pointer may be
  // null, and then only the result tells.
  bool Fail(const std::string& where, const std::string& what) const {
    if (error) *error = "animation clip " + file + ": " + where + ": " + what;
    return false;
  }
  bool Number(const nlohmann::json& j, const std::string& where, double& out) const {
    if (!j.is_number()) return Fail(where, "expected a number");
    out = j.get<double>();
    return true;
  }
  bool Vector(const nlohmann::json& j, const std::string& where, glm::vec3& out) const {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number()) {
      return Fail(where, "expected an array of 3 numbers");
    }
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
  }
  template <class Key, class Convert>
  bool Keys(const nlohmann::json& j, const std::string& where, std::vector<Key>& keys,
            Convert convert) const {
    if (!j.is_array() || j.empty()) return Fail(where, "expected an array of keys");
    for (size_t i = 0; i < j.size(); ++i) {
      const std::string at = where + "[" + std::to_string(i) + "]";
      // Must come before the value() calls below, which throw on anything but an object. A missing
      // member then turns into null and fails the number or vector check under its own name.
      if (!j[i].is_object()) return Fail(at, "expected {\"time\": t, \"value\": [x, y, z]}");
      Key key;
      glm::vec3 value;
      if (!Number(j[i].value("time", nlohmann::json()), at + ".time", key.time) ||
          !Vector(j[i].value("value", nlohmann::json()), at + ".value", value)) {
        return false;
      }
      if (key.time < 0) return Fail(at + ".time", "a key cannot come before the clip starts");
      key.value = convert(value);
      // Keys read before a bad one stay in the vector; FromJson drops the whole curve when this
      // fails.
      keys.push_back(key);
    }
    return true;
  }
};

}  // namespace

void AnimationClip::AddCurve(BoneCurve curve) {
  SortKeys(curve.rotations);
  SortKeys(curve.positions);
  curves_.push_back(std::move(curve));
}

void AnimationClip::AddEvent(AnimationEvent event) {
  events_.push_back(std::move(event));
  SortKeys(events_);
}

// A clip that does not loop holds its first or last moment outside its range. In a looping clip of
// 2 seconds, 5 becomes 1, and exactly 2 becomes 0.
double AnimationClip::LocalTime(double stateTime) const {
  if (length_ <= 0) return 0;
  if (!loop_) return std::clamp(stateTime, 0.0, length_);
  const double wrapped = std::fmod(stateTime, length_);
  // fmod keeps the sign of its first argument: -0.5 in a 2 second clip stays -0.5 and is moved up
  // to 1.5.
  return wrapped < 0 ? wrapped + length_ : wrapped;
}

// The keys must not be empty: Find then returns index 0, which does not exist. A curve may have
// only one of its two channels, so check the one you want first.
glm::quat AnimationClip::Sample(const std::vector<RotationKey>& keys, double time) {
  const Bracket b = Find(keys, time);
  if (b.earlier == b.later) return keys[b.earlier].value;
  // slerp turns along the shorter arc, so two keys more than half a turn apart do not play the
  // long way round.
  return glm::slerp(keys[b.earlier].value, keys[b.later].value, b.t);
}

glm::vec3 AnimationClip::Sample(const std::vector<PositionKey>& keys, double time) {
  const Bracket b = Find(keys, time);
  // Outside the keys both indices are the same and t is 0, so the mix gives that key's value
  // without a separate case.
  return glm::mix(keys[b.earlier].value, keys[b.later].value, b.t);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& root,
                                                       const std::string& defaultName,
                                                       const std::string& file,
                                                       std::string* error) {
  const ClipReader reader{file, error};
  if (!root.is_object()) {
    reader.Fail("the file", "expected an object with \"bones\" and \"events\"");
    return nullptr;
  }
  std::string name = defaultName;
  if (root.contains("name")) {
    if (!root["name"].is_string()) {
      reader.Fail("name", "expected a text");
      return nullptr;
    }
    name = root["name"].get<std::string>();
  }
  bool loop = false;
  if (root.contains("loop")) {
    if (!root["loop"].is_boolean()) {
      reader.Fail("loop", "expected true or false");
      return nullptr;
    }
    loop = root["loop"].get<bool>();
  }

  std::vector<BoneCurve> curves;
  std::vector<AnimationEvent> events;
  double lastTime = 0;
  // The two arms differ in kind, so the result is a temporary copy, which the const reference
  // keeps alive until the function returns.
  const nlohmann::json& bones = root.contains("bones") ? root["bones"] : nlohmann::json::object();
  if (!bones.is_object()) {
    reader.Fail("bones", "expected an object of bone paths");
    return nullptr;
  }
  for (const auto& [path, channels] : bones.items()) {
    const std::string where = "bones." + (path.empty() ? std::string("\"\"") : path);
    if (!channels.is_object()) {
      reader.Fail(where, "expected {\"rotation\": [keys], \"position\": [keys]}");
      return nullptr;
    }
    BoneCurve curve{path, {}, {}};
    // The file gives rotations as three Euler angles; they become quaternions here, once, so
    // sampling does not convert them.
    if (channels.contains("rotation") &&
        !reader.Keys(channels["rotation"], where + ".rotation", curve.rotations, QuatFromEuler)) {
      return nullptr;
    }
    if (channels.contains("position") &&
        !reader.Keys(channels["position"], where + ".position", curve.positions,
                     [](glm::vec3 v) { return v; })) {
      return nullptr;
    }
    // An empty key array is already refused by Keys, so this catches a bone that names neither
    // channel.
    if (curve.rotations.empty() && curve.positions.empty()) {
      reader.Fail(where, "a bone needs \"rotation\" or \"position\" keys");
      return nullptr;
    }
    // The keys are not sorted yet at this point, so the latest time has to be searched for rather
    // than taken from the last key.
    for (const auto& key : curve.rotations) lastTime = std::max(lastTime, key.time);
    for (const auto& key : curve.positions) lastTime = std::max(lastTime, key.time);
    curves.push_back(std::move(curve));
  }

  const nlohmann::json& list = root.contains("events") ? root["events"] : nlohmann::json::array();
  if (!list.is_array()) {
    reader.Fail("events", "expected an array");
    return nullptr;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "events[" + std::to_string(i) + "]";
    const nlohmann::json& entry = list[i];
    AnimationEvent event;
    if (!entry.is_object() || !entry.contains("function") || !entry["function"].is_string() ||
        entry["function"].get<std::string>().empty()) {
      reader.Fail(where, "expected {\"time\": t, \"function\": \"Method\", \"argument\": value}");
      return nullptr;
    }
    if (!reader.Number(entry.value("time", nlohmann::json()), where + ".time", event.time)) {
      return nullptr;
    }
    event.function = entry["function"].get<std::string>();
    event.argument = entry.value("argument", nlohmann::json());
    lastTime = std::max(lastTime, event.time);
    events.push_back(std::move(event));
  }

  // Without a "length" the clip ends at its last key or event: keys up to 1.2 and an event at 1.5
  // give 1.5. A stated length wins, even when it is shorter than the keys.
  double length = lastTime;
  if (root.contains("length") && !reader.Number(root["length"], "length", length)) return nullptr;
  if (length < 0) {
    reader.Fail("length", "a clip cannot be shorter than nothing");
    return nullptr;
  }
  // Checked only now because the length is not known until all keys and events are read. An event
  // exactly at the end is allowed.
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].time < 0 || events[i].time > length) {
      reader.Fail("events[" + std::to_string(i) + "].time",
                  "the event lies outside the clip (0 to " + std::to_string(length) + " s)");
      return nullptr;
    }
  }

  auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
  for (auto& curve : curves) clip->AddCurve(std::move(curve));
  for (auto& event : events) clip->AddEvent(std::move(event));
  return clip;
}

}  // namespace engine
