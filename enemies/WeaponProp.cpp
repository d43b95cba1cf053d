/*
 * Converts a held weapon's look to and from JSON, with Write() using the same member names that
 * Read() looks for.
 */
#include "enemies/WeaponProp.h"

namespace engine {

bool FieldTraits<flingblade::WeaponProp>::Read(const Json& j, flingblade::WeaponProp& v,
                                               FieldReader& r) {
  if (!j.is_object()) return r.Fail("expected a weapon look {mesh, location, rotation, ...}");
  // The chain stops at the first member that fails, so after false v may already hold the members
  // read before it.
  return ReadMember(j, "mesh", v.mesh, r) && ReadMember(j, "location", v.location, r) &&
         ReadMember(j, "rotation", v.rotation, r) && ReadMember(j, "isRotate", v.isRotate, r) &&
         ReadMember(j, "isCircle", v.isCircle, r);
}

Json FieldTraits<flingblade::WeaponProp>::Write(const flingblade::WeaponProp& v, FieldWriter& w) {
  return {{"mesh", FieldTraits<std::shared_ptr<Mesh>>::Write(v.mesh, w)},
          {"location", FieldTraits<glm::vec3>::Write(v.location, w)},
          {"rotation", FieldTraits<glm::quat>::Write(v.rotation, w)},
          {"isRotate", v.isRotate},
          {"isCircle", v.isCircle}};
}

}  // namespace engine
