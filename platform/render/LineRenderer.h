#pragma once
// A polyline drawn as a ribbon facing the camera, its width and colour running from the start
// values to the end values along its length.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderComponent.h"
#include "platform/render/RenderFrame.h"

namespace engine {

class LineRenderer : public RenderComponent {
 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;  // false: positions are in the object's space
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColour{1.0f};
  glm::vec4 endColour{1.0f};

  int PositionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }
  void SetPosition(int index, glm::vec3 position);
  void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }

  void Collect(FrameBuilder& builder) override;

 protected:
  const std::shared_ptr<Material>& DefaultMaterial() const override {
    return Material::DefaultUnlit();
  }

 private:
  std::vector<glm::vec3> world_;
  std::vector<RenderVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
