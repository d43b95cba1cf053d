/*
 * Folds the clock and two scenes, the persistent one and then the active one, into one 64-bit
 * number. One Fnv1a object is passed through each step, so the result depends on the order of the
 * calls as well as on the values: reordering or adding a field gives hashes that no longer match
 * those in existing recordings.
 */
#include "app/StateHash.h"

#include <cstdio>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace flingblade {

namespace {

// FNV-1a over the raw bytes: a changed bit anywhere changes the fingerprint.
class Fnv1a {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
    }
  }
  // T must have no padding bytes, since their content would enter the hash.
  template <class T>
  void Value(const T& value) {
    Bytes(&value, sizeof value);
  }
  // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a", "bc"
  // feed different bytes.
  void Text(const std::string& text) {
    Value(text.size());
    Bytes(text.data(), text.size());
  }
  std::uint64_t Result() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void HashScene(Fnv1a& hash, const engine::Scene& scene) {
  hash.Text(scene.Name());
  scene.Visit(true, [&hash](const engine::SceneObject& object) {
    hash.Text(object.Name());
    hash.Value(object.ActiveSelf());
    const engine::Transform& transform = object.GetTransform();
    const glm::vec3 position = transform.LocalPosition();
    const glm::quat rotation = transform.LocalRotation();
    const glm::vec3 scale = transform.LocalScale();
    // Ten floats side by side leave no padding to hash.
    const float pose[] = {position.x, position.y, position.z, rotation.w, rotation.x,
                          rotation.y, rotation.z, scale.x,    scale.y,    scale.z};
    hash.Bytes(pose, sizeof pose);
    return true;
  });
}

}  // namespace

std::uint64_t StateHash(engine::Engine& engine) {
  Fnv1a hash;
  const engine::Engine::Clock& clock = engine.GetClock();
  hash.Value(clock.frameCount);
  hash.Value(clock.gameTime);
  hash.Value(clock.realTime);
  hash.Value(clock.timeScale);
  hash.Value(clock.fixedDeltaTime);
  hash.Value(clock.fixedTime);
  HashScene(hash, engine.Scenes().PersistentScene());
  HashScene(hash, engine.Scenes().ActiveScene());
  return hash.Result();
}

std::string StateHashText(std::uint64_t hash) {
  // Sixteen digits and the terminating zero; 0x2a becomes 000000000000002a.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace flingblade
