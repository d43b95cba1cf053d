/*
 * Converts weapon, skin and preview weapon entries between JSON and their structs. Each Read
 * insists on a JSON object and then fills the members one after another, while the matching Write
 * emits the same keys. A key renamed on one side must be renamed on the other, or written entries
 * no longer read back.
 */
#include "player/WeaponInfo.h"

namespace engine {

bool FieldTraits<flingblade::WeaponInfo>::Read(const Json& j, flingblade::WeaponInfo& v,
                                               FieldReader& r) {
  if (!j.is_object()) return r.Fail("expected a weapon entry {weapon, angle, isRotate, grips}");
  // The chain stops at the first member that fails: if angle fails, weapon has already been read
  // while isRotate and the grips are untouched. After false, v may be half filled.
  return ReadMember(j, "weapon", v.weapon, r) && ReadMember(j, "angle", v.angle, r) &&
         ReadMember(j, "isRotate", v.isRotate, r) && ReadMember(j, "gripLeft", v.gripLeft, r) &&
         ReadMember(j, "gripRight", v.gripRight, r);
}

Json FieldTraits<flingblade::WeaponInfo>::Write(const flingblade::WeaponInfo& v, FieldWriter& w) {
  // Members with their own traits are written through them with w; the plain bool goes into the
  // JSON directly.
  return {{"weapon", FieldTraits<std::shared_ptr<Mesh>>::Write(v.weapon, w)},
          {"angle", FieldTraits<glm::quat>::Write(v.angle, w)},
          {"isRotate", v.isRotate},
          {"gripLeft", FieldTraits<glm::vec3>::Write(v.gripLeft, w)},
          {"gripRight", FieldTraits<glm::vec3>::Write(v.gripRight, w)}};
}

bool FieldTraits<flingblade::SkinInfo>::Read(const Json& j, flingblade::SkinInfo& v,
                                             FieldReader& r) {
  if (!j.is_object()) return r.Fail("expected a skin entry {mesh, texture}");
  return ReadMember(j, "mesh", v.mesh, r) && ReadMember(j, "texture", v.texture, r);
}

Json FieldTraits<flingblade::SkinInfo>::Write(const flingblade::SkinInfo& v, FieldWriter& w) {
  return {{"mesh", FieldTraits<std::shared_ptr<Mesh>>::Write(v.mesh, w)},
          {"texture", FieldTraits<std::shared_ptr<Texture>>::Write(v.texture, w)}};
}

bool FieldTraits<flingblade::PreviewWeaponInfo>::Read(const Json& j,
                                                      flingblade::PreviewWeaponInfo& v,
                                                      FieldReader& r) {
  if (!j.is_object()) return r.Fail("expected a preview weapon entry {mesh, position, angle}");
  // Members are asked for by name, so the order of keys in the JSON is free; only the spelling has
  // to match Write.
  return ReadMember(j, "mesh", v.mesh, r) && ReadMember(j, "position", v.position, r) &&
         ReadMember(j, "angle", v.angle, r);
}

Json FieldTraits<flingblade::PreviewWeaponInfo>::Write(const flingblade::PreviewWeaponInfo& v,
                                                       FieldWriter& w) {
  return {{"mesh", FieldTraits<std::shared_ptr<Mesh>>::Write(v.mesh, w)},
          {"position", FieldTraits<glm::vec3>::Write(v.position, w)},
          {"angle", FieldTraits<glm::quat>::Write(v.angle, w)}};
}

}  // namespace engine
