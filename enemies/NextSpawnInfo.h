#pragma once
// Where a knocked-down boss comes back: the world x and y of the spot (z is always 0) and the way
// it faces there. Templates write it {"nextPos": [x, y], "isRight": true}.

#include <glm/glm.hpp>

#include "platform/core/FieldIO.h"

namespace flingblade {

struct NextSpawnInfo {
  glm::vec2 nextPos{0.0f};
  // Faces -90 degrees about the vertical axis (towards -x) when set, +90 when not.
  bool isRight = false;
};

}  // namespace flingblade

namespace engine {

template <>
struct FieldTraits<flingblade::NextSpawnInfo> {
  static bool Read(const Json& j, flingblade::NextSpawnInfo& v, FieldReader& r) {
    if (!j.is_object()) return r.Fail("expected {\"nextPos\": [x, y], \"isRight\": bool}");
    if (j.contains("nextPos")) {
      r.PushPath("nextPos");
      const bool ok = FieldTraits<glm::vec2>::Read(j["nextPos"], v.nextPos, r);
      r.PopPath();
      if (!ok) return false;
    }
    if (j.contains("isRight")) {
      if (!j["isRight"].is_boolean()) return r.Fail("isRight must be true or false");
      v.isRight = j["isRight"].get<bool>();
    }
    return true;
  }
  static Json Write(const flingblade::NextSpawnInfo& v, FieldWriter& w) {
    return {{"nextPos", FieldTraits<glm::vec2>::Write(v.nextPos, w)}, {"isRight", v.isRight}};
  }
};

}  // namespace engine
