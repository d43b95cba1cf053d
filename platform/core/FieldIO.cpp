/*
 * Reads, writes and copies rotations and object references as fields, and keeps the first error of
 * a load with the path where it happened. A reference is only queued here, together with its
 * resolver, because its target may not exist yet. Rotations are brought to unit length on both the
 * read and the direct copy, so the two routes agree.
 */
#include "platform/core/FieldIO.h"

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

std::string FieldReader::Path() const {
  std::string path;
  for (const std::string& part : path_) {
    // An index part attaches without a dot: "objects", "[2]", "speed" gives "objects[2].speed".
    if (!path.empty() && part.front() != '[') path += '.';
    path += part;
  }
  return path;
}

bool FieldReader::Fail(const std::string& message) {
  if (error_.empty()) {
    const std::string path = Path();
    error_ = file_ + ": " + (path.empty() ? "" : path + ": ") + message;
  }
  return false;
}

void FieldReader::DeferReference(std::string id, Resolver resolve) {
  // The path is stored as text now, since the path stack will have changed by the time the
  // resolver runs.
  pending_.push_back({std::move(id), nullptr, Path(), std::move(resolve)});
}

void FieldReader::DeferDirect(SceneObject* target, Resolver resolve) {
  pending_.push_back({{}, target, Path(), std::move(resolve)});
}

namespace {

// A zero or overflowing length would normalise to NaNs.
bool Normalised(const glm::vec4& n, glm::quat& v) {
  // The negated comparison also rejects a NaN length, which "<= 0" would let through. On failure v
  // keeps its value.
  if (!(glm::dot(n, n) > 0.0f) || !std::isfinite(glm::dot(n, n))) return false;
  v = glm::normalize(glm::quat(n.w, n.x, n.y, n.z));
  return true;
}

}  // namespace

bool FieldTraits<glm::quat>::Read(const Json& j, glm::quat& v, FieldReader& r) {
  glm::vec4 n{0.0f};
  const auto fits = [&](size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
      if (!ReadFittingNumber(j[i], n[static_cast<int>(i)])) return false;
    }
    return true;
  };
  if (fits(3)) {
    v = QuatFromEuler({n.x, n.y, n.z});
    return true;
  }
  // Any usable length is accepted: [0, 0, 0, 2] is scaled to the identity rotation.
  if (fits(4) && Normalised(n, v)) return true;
  return r.Fail("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
}

bool FieldTraits<glm::quat>::Copy(const glm::quat& from, glm::quat& to, FieldCopier& c) {
  const glm::vec4 n{from.x, from.y, from.z, from.w};
  if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z) || !std::isfinite(n.w) ||
      !Normalised(n, to)) {
    return c.CopyWritten(from, to);
  }
  return true;
}

// Copies keep the exact quaternion; Euler angles would round.
Json FieldTraits<glm::quat>::Write(const glm::quat& v, FieldWriter&) {
  return Json::array({v.x, v.y, v.z, v.w});
}

bool ReadReferenceId(const Json& j, std::string& id, bool& isNull, SceneObject*& direct,
                     FieldReader& r) {
  isNull = false;
  direct = nullptr;
  if (j.is_null()) {
    isNull = true;
    return true;
  }
  if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
    id = j["ref"].get<std::string>();
    return true;
  }
  if (j.is_object() && j.contains("external") && j["external"].is_number_unsigned()) {
    // An index past the end of the list yields nullptr, so it reads as a null reference and not as
    // an error.
    direct = r.External(j["external"].get<size_t>());
    isNull = direct == nullptr;
    return true;
  }
  return r.Fail(R"(expected a reference {"ref": "id"} or null)");
}

Json WriteReference(SceneObject* target, FieldWriter& w) {
  if (!target) return nullptr;
  // An empty id means the target lies outside the copy, so it goes into the writer's externals and
  // is written as its index there.
  std::string id = w.IdOf ? w.IdOf(target) : std::string();
  if (!id.empty()) return Json{{"ref", id}};
  return w.External(target);
}

SceneObject* OwnerOf(Component* component) {
  return component ? &component->Owner() : nullptr;
}

}  // namespace engine
