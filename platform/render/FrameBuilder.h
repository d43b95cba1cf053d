#pragma once
// Walks the scenes once a frame and turns what the cameras see into a RenderFrame: one pass per
// camera (in camera depth order), then the overlays in screen pixels, then the debug lines on
// top. Both the GL and the null renderer build their frames here, so a headless run pays the
// same scene walk, skinning and particle geometry as a windowed one and shows the same errors.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/OverlayComposition.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ScreenDrawList.h"

namespace engine {

class Camera;
class DebugLines;
class OverlaySource;
class RenderComponent;

class FrameBuilder {
 public:
  // The camera whose view is being collected.
  struct View {
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
  };

  void Build(RenderFrame& frame, glm::ivec2 screenPixels,
             const std::vector<OverlaySource*>& overlays, const DebugLines* debugLines);

  const View& CurrentView() const { return view_; }
  // How the last frame's overlay vertices were brought up to date.
  const OverlayComposition& Overlay() const { return overlay_; }

  // A draw with the material's look, the tint multiplied into its colour.
  DrawItem MakeItem(const Material& material, glm::vec4 tint, const glm::mat4& model,
                    int sortingOrder) const;
  // A submesh of a mesh that stays on the GPU between frames, drawn with the material's look as
  // MakeItem makes it, but made in place among the pass's draws (most of a scene's draws are
  // these, and moving a draw about costs as much as making it). Null when nothing is drawn;
  // otherwise valid until the next draw is added.
  DrawItem* SubmitMesh(const Material& material, glm::vec4 tint, const glm::mat4& model,
                       int sortingOrder, std::shared_ptr<const Mesh> mesh, SubMesh range);
  // Adds a bone palette to the frame and returns the index of its first matrix. A draw of a mesh
  // deformed on the GPU (at most kMaxGpuBones) sets firstBone and boneCount to it.
  std::uint32_t AddBones(const std::vector<glm::mat4>& skinMatrices);
  // Geometry made this frame; indices count from the first of these vertices.
  void Submit(DrawItem item, const std::vector<RenderVertex>& vertices,
              const std::vector<std::uint32_t>& indices);
  // The same without a copy: returns room for vertexCount vertices for the caller to fill,
  // valid until the next Submit (null when nothing is drawn).
  RenderVertex* SubmitInPlace(DrawItem item, size_t vertexCount,
                              const std::vector<std::uint32_t>& indices);

 private:
  // What orders a pass's draws, and where the draw stands before the sort.
  struct SortKey {
    bool blended;
    int sortingOrder;
    float depth;
    std::uint32_t index;
  };

  // A new pass of the frame, on the draw storage of one of the last frame's passes.
  RenderPass& AddPass();
  void FillItem(DrawItem& item, const Material& material, glm::vec4 tint, const glm::mat4& model,
                int sortingOrder) const;
  void CollectCamera(Camera& camera, const std::vector<RenderComponent*>& renderers);
  void AddOverlayPass(glm::ivec2 screenPixels, const std::vector<OverlaySource*>& overlays);
  void AddDebugPass(const Camera& camera, const DebugLines& lines);
  // The indices into the frame's shared list, each moved by offset; the first one's place.
  std::uint32_t AppendIndices(const std::vector<std::uint32_t>& indices, std::uint32_t offset);
  // Sorts the draws of the camera pass at this place in the frame.
  void SortPass(RenderPass& pass, size_t place);
  static bool DrawsBefore(const SortKey& a, const SortKey& b);
  // Whether the keys stand as the stable sort leaves them.
  static bool InStableOrder(const std::vector<SortKey>& keys);

  RenderFrame* frame_ = nullptr;
  RenderPass* pass_ = nullptr;
  View view_;
  OverlayParts overlayParts_;
  OverlayComposition overlay_;
  // The frame whose screen vertices overlay_ filled, and the version it left them at.
  const RenderFrame* overlayFrame_ = nullptr;
  std::uint64_t overlayVersion_ = 0;
  static inline std::uint64_t lastScreenVersion_ = 0;
  bool warnedNoCamera_ = false;
  std::vector<Camera*> cameras_;  // in depth order this frame
  // Kept from frame to frame, so that their storage is not allocated again every frame.
  std::vector<std::vector<DrawItem>> spareItems_;
  std::vector<SortKey> sortKeys_;
  std::vector<SortKey> orderedKeys_;
  // Each camera pass's order in the last frame (the draws' arrival places), tried first.
  std::vector<std::vector<std::uint32_t>> lastOrders_;
  size_t cameraPasses_ = 0;
  std::vector<DrawItem> sortedItems_;
  std::vector<RenderVertex> debugVertices_;
  std::vector<std::uint32_t> debugIndices_;
};

}  // namespace engine
