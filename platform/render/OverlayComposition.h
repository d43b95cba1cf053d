#pragma once
// The overlays' triangles as a frame draws them: every part's vertices one after the other in one
// buffer, indices counting from its start, and each run of parts that share a texture, a clip and
// a kind of texture as one batch. Kept from frame to frame in the frame's own buffer: a part whose
// list did not change is not copied again, and one that changed but kept its shape (one batch
// of the same texture and clip, as many vertices, the same indices: a colour fading, a bar
// filling, a counter's quad moving) is written over its old place. Only parts that come, go,
// change order or change shape lay the whole out again.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ScreenDrawList.h"

namespace engine {

class OverlayComposition {
 public:
  struct Batch {
    std::shared_ptr<Texture> texture;
    glm::ivec4 clip{0, 0, -1, -1};
    bool alphaTexture = false;
    std::uint32_t firstIndex = 0;  // into Indices()
    std::uint32_t indexCount = 0;
  };

  // Brings the vertices up to this frame's parts. kept: they still hold what the last call left
  // in them (otherwise everything is laid out again). True when any vertex or index changed.
  bool Update(const OverlayParts& parts, std::vector<ScreenVertex>& vertices, bool kept);

  const std::vector<Batch>& Batches() const { return batches_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  // Parts whose vertices the last call copied (a test sees that an unchanged one costs none).
  int PartsCopied() const { return partsCopied_; }

 private:
  // One part as it was laid out; where its batch went when it had exactly one.
  struct Part {
    const ScreenDrawList* list = nullptr;
    std::uint64_t version = 0;
    size_t batchCount = 0;
    const Texture* texture = nullptr;
    glm::ivec4 clip{0, 0, -1, -1};
    bool alphaTexture = false;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };

  bool SameParts(const OverlayParts& parts) const;
  // Writes a changed part over its old place; false when its shape changed.
  bool Rewrite(Part& part, std::vector<ScreenVertex>& vertices);
  void LayOut(const OverlayParts& parts, std::vector<ScreenVertex>& vertices);
  Batch& BatchFor(const ScreenDrawBatch& batch);

  std::vector<Part> parts_;
  std::vector<Batch> batches_;
  std::vector<std::uint32_t> indices_;
  int partsCopied_ = 0;
};

}  // namespace engine
