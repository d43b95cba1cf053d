#pragma once
// Volume, surface and centre of closed triangle meshes (pieces of a cut are closed).

#include <glm/glm.hpp>

#include "platform/core/Mesh.h"

namespace engine {

// Enclosed volume, positive for outward-facing triangles (divergence theorem).
float MeshVolume(const Mesh& mesh);
float MeshArea(const Mesh& mesh);
// Centre of the enclosed volume; the mean vertex when the volume is zero.
glm::vec3 MeshCentroid(const Mesh& mesh);

}  // namespace engine
