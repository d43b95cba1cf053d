#include "player/WeaponInfo.h"

namespace engine {

namespace {

// Reads the members present; a member of the wrong kind fails with its path.
template <class V>
bool Member(const Json& j, const char* name, V& value, FieldReader& r) {
  if (!j.contains(name)) return true;
  r.PushPath(name);
  const bool ok = FieldTraits<V>::Read(j[name], value, r);
  r.PopPath();
  return ok;
}

}  // namespace

bool FieldTraits<flingblade::WeaponInfo>::Read(const Json& j, flingblade::WeaponInfo& v,
                                               FieldReader& r) {
  if (!j.is_object()) return r.Fail("expected a weapon entry {weapon, angle, isRotate, grips}");
  return Member(j, "weapon", v.weapon, r) && Member(j, "angle", v.angle, r) &&
         Member(j, "isRotate", v.isRotate, r) && Member(j, "gripLeft", v.gripLeft, r) &&
         Member(j, "gripRight", v.gripRight, r);
}

Json FieldTraits<flingblade::WeaponInfo>::Write(const flingblade::WeaponInfo& v, FieldWriter& w) {
  return {{"weapon", FieldTraits<std::shared_ptr<Mesh>>::Write(v.weapon, w)},
          {"angle", FieldTraits<glm::quat>::Write(v.angle, w)},
          {"isRotate", v.isRotate},
          {"gripLeft", FieldTraits<glm::vec3>::Write(v.gripLeft, w)},
          {"gripRight", FieldTraits<glm::vec3>::Write(v.gripRight, w)}};
}

bool FieldTraits<flingblade::SkinInfo>::Read(const Json& j, flingblade::SkinInfo& v,
                                             FieldReader& r) {
  if (!j.is_object()) return r.Fail("expected a skin entry {mesh, texture}");
  return Member(j, "mesh", v.mesh, r) && Member(j, "texture", v.texture, r);
}

Json FieldTraits<flingblade::SkinInfo>::Write(const flingblade::SkinInfo& v, FieldWriter& w) {
  return {{"mesh", FieldTraits<std::shared_ptr<Mesh>>::Write(v.mesh, w)},
          {"texture", FieldTraits<std::shared_ptr<Texture>>::Write(v.texture, w)}};
}

bool FieldTraits<flingblade::PreviewWeaponInfo>::Read(const Json& j,
                                                      flingblade::PreviewWeaponInfo& v,
                                                      FieldReader& r) {
  if (!j.is_object()) return r.Fail("expected a preview weapon entry {mesh, position, angle}");
  return Member(j, "mesh", v.mesh, r) && Member(j, "position", v.position, r) &&
         Member(j, "angle", v.angle, r);
}

Json FieldTraits<flingblade::PreviewWeaponInfo>::Write(const flingblade::PreviewWeaponInfo& v,
                                                       FieldWriter& w) {
  return {{"mesh", FieldTraits<std::shared_ptr<Mesh>>::Write(v.mesh, w)},
          {"position", FieldTraits<glm::vec3>::Write(v.position, w)},
          {"angle", FieldTraits<glm::quat>::Write(v.angle, w)}};
}

}  // namespace engine
