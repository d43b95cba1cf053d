#pragma once
// The meshes and the plane the slicing benchmarks cut.

#include <cmath>
#include <memory>

#include "platform/core/Mesh.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/slicing/SlicePlane.h"

namespace engine {

// A UV sphere of about the given number of triangles (segments squared).
inline std::shared_ptr<Mesh> BenchmarkSphere(int triangles) {
  const int segments = static_cast<int>(std::lround(std::sqrt(static_cast<double>(triangles))));
  return PrimitiveMeshes::Sphere(1.0f, segments);
}

inline SlicePlane BenchmarkPlane() {
  return SlicePlane{{0.05f, 0.1f, 0.0f}, {0.3f, 1.0f, 0.2f}}.Normalised();
}

}  // namespace engine
