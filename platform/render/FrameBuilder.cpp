/*
 * Turns the live cameras, renderers and overlays into the passes of a RenderFrame. Build points
 * frame_ at the frame and each pass-making step points pass_ at its pass, so that renderers called
 * back through Collect can submit draws without knowing where they land. Vertices, indices and
 * bones go into lists shared by the whole frame, and draws refer to them by position. Camera
 * passes are sorted once collected; the overlay and debug passes keep the order their draws were
 * added in.
 */
#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/LiveComponents.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Light.h"
#include "platform/render/RenderComponent.h"

namespace engine {

namespace {

// Only the first live light counts; with none, LightState keeps its defaults. The direction is
// negated because the state wants the way to the light, not the way it shines.
LightState SceneLight() {
  LightState state;
  const std::vector<Light*>& lights = LiveComponents::Of<Light>();
  if (Light* light = lights.empty() ? nullptr : lights.front()) {
    state.towardLight = -glm::normalize(light->Direction());
    state.colour = light->colour * light->intensity;
    state.ambient = light->ambientColour;
  }
  return state;
}

}  // namespace

void FrameBuilder::Build(RenderFrame& frame, glm::ivec2 screenPixels,
                         const std::vector<OverlaySource*>& overlays,
                         const DebugLines* debugLines) {
  // The emptied draw lists are set aside before the frame is cleared, so AddPass can hand out
  // their storage again.
  for (RenderPass& pass : frame.passes) {
    pass.items.clear();
    spareItems_.push_back(std::move(pass.items));
  }
  frame.Clear();
  frame_ = &frame;
  // Counting restarts each frame so that a camera pass is compared with the order of the pass at
  // the same place last frame.
  cameraPasses_ = 0;
  frame.size = screenPixels;
  frame.light = SceneLight();

  cameras_ = LiveComponents::Of<Camera>();
  std::vector<Camera*>& cameras = cameras_;
  // Cameras of equal depth keep the order they were listed in, which a plain sort would not
  // promise.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    if (!warnedNoCamera_) {
      Log::Warning("No camera in the scene: only the interface is drawn. Add a Camera component.");
      warnedNoCamera_ = true;
    }
    // A pass without draws stands in for the cameras, so the colour is still cleared before the
    // interface is drawn.
    RenderPass& clear = AddPass();
    clear.viewport = {0, 0, screenPixels.x, screenPixels.y};
    clear.clearColour = true;
  } else {
    warnedNoCamera_ = false;
    for (Camera* camera : cameras) CollectCamera(*camera, LiveComponents::Of<RenderComponent>());
  }
  AddOverlayPass(screenPixels, overlays);
  // Camera::Main() is null without a camera, so the check on cameras has to come before it is
  // dereferenced.
  if (debugLines && debugLines->Visible() && !debugLines->Lines().empty() && !cameras.empty()) {
    AddDebugPass(*Camera::Main(), *debugLines);
  }
  // From here on a late submit finds no pass and adds nothing, instead of writing into a finished
  // frame.
  pass_ = nullptr;
  frame_ = nullptr;
}

RenderPass& FrameBuilder::AddPass() {
  RenderPass& pass = frame_->passes.emplace_back();
  // Which list a pass gets does not matter, as they are all empty; with none left, the pass starts
  // on its own.
  if (!spareItems_.empty()) {
    pass.items = std::move(spareItems_.back());
    spareItems_.pop_back();
  }
  return pass;
}

void FrameBuilder::CollectCamera(Camera& camera, const std::vector<RenderComponent*>& renderers) {
  RenderPass& pass = AddPass();
  pass.viewport = camera.PixelViewport();
  pass.clearColour = camera.clearColour;
  pass.background = camera.backgroundColour;
  pass.viewProjection = camera.ViewProjection();
  pass_ = &pass;

  const Transform& t = camera.GetTransform();
  // The view has to be complete before the first Collect: FillItem takes each draw's depth from
  // it, and renderers can read it through CurrentView.
  view_.view = camera.ViewMatrix();
  view_.viewProjection = pass.viewProjection;
  view_.position = t.Position();
  view_.right = t.Right();
  view_.up = t.Up();
  view_.forward = t.Forward();

  for (RenderComponent* renderer : renderers) {
    // One mask bit per layer: an object on layer 3 is seen only if the mask has bit value 8.
    if ((camera.cullingMask & (1u << renderer->Owner().Layer())) == 0) continue;
    renderer->Collect(*this);
  }
  SortPass(pass, cameraPasses_++);
}

// With equal sorting order, a blended draw at depth 9 goes before one at depth 4, but a higher
// sorting order puts a draw later whatever its depth. Opaque draws ignore the sorting order. Equal
// draws give false both ways round, which is how InStableOrder knows a tie.
bool FrameBuilder::DrawsBefore(const SortKey& a, const SortKey& b) {
  // Opaque surfaces front to back (the depth test then skips hidden pixels), then blended ones
  // by sorting order and from the back forward so each blends over what lies behind it.
  if (a.blended != b.blended) return !a.blended;
  if (!a.blended) return a.depth < b.depth;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  return a.depth > b.depth;
}

// Comparing neighbours is enough because the order is transitive, which holds only without NaN
// depths; SortPass checks for those first.
bool FrameBuilder::InStableOrder(const std::vector<SortKey>& keys) {
  for (size_t i = 1; i < keys.size(); ++i) {
    const SortKey& a = keys[i - 1];
    const SortKey& b = keys[i];
    if (DrawsBefore(b, a)) return false;
    if (!DrawsBefore(a, b) && a.index > b.index) return false;  // a tie out of arrival order
  }
  return true;
}

void FrameBuilder::SortPass(RenderPass& pass, size_t place) {
  // The keys are sorted and the draws moved once: a draw is a couple of hundred bytes, and
  // moving each about in the sort cost more than collecting them.
  sortKeys_.clear();
  bool comparable = true;  // a depth that is no number has no place in any order
  for (size_t i = 0; i < pass.items.size(); ++i) {
    const DrawItem& item = pass.items[i];
    comparable = comparable && !std::isnan(item.depth);
    sortKeys_.push_back(
        {item.blended, item.sortingOrder, item.depth, static_cast<std::uint32_t>(i)});
  }
  if (lastOrders_.size() <= place) lastOrders_.resize(place + 1);
  std::vector<std::uint32_t>& last = lastOrders_[place];
  // From one frame to the next the draws mostly come in the same and stay in the same order:
  // the last frame's order is taken when it sorts this frame's keys as the stable sort would,
  // ties in the order the draws came, which only that sort's own result does.
  bool kept = false;
  // The stored order holds each number below its size once, so an equal size means every index is
  // in range and every draw is taken once. An order of 2, 0, 1 puts the third draw to arrive
  // first.
  if (comparable && last.size() == sortKeys_.size()) {
    orderedKeys_.clear();
    for (std::uint32_t index : last) orderedKeys_.push_back(sortKeys_[index]);
    kept = InStableOrder(orderedKeys_);
  }
  // Either way orderedKeys_ ends up holding the final order, and the stored one matches it for the
  // next frame.
  if (!kept) {
    std::stable_sort(sortKeys_.begin(), sortKeys_.end(), &FrameBuilder::DrawsBefore);
    orderedKeys_.swap(sortKeys_);
    last.clear();
    for (const SortKey& key : orderedKeys_) last.push_back(key.index);
  }
  sortedItems_.clear();
  for (const SortKey& key : orderedKeys_) {
    sortedItems_.push_back(std::move(pass.items[key.index]));
  }
  // The pass takes the sorted list, and its old one, full of moved-out draws, becomes the scratch
  // list for the next sort.
  pass.items.swap(sortedItems_);
  sortedItems_.clear();
}

DrawItem FrameBuilder::MakeItem(const Material& material, glm::vec4 tint, const glm::mat4& model,
                                int sortingOrder) const {
  DrawItem item;
  FillItem(item, material, tint, model, sortingOrder);
  return item;
}

// Sets the look and placement only; mesh, index range, bones and clip are left to the caller.
void FrameBuilder::FillItem(DrawItem& item, const Material& material, glm::vec4 tint,
                            const glm::mat4& model, int sortingOrder) const {
  static const std::string kEffectAmount = "_EffectAmount";  // made once, looked up every draw
  item.model = model;
  item.texture = material.mainTexture ? material.mainTexture : Texture::White();
  item.colour = material.colour * tint;
  item.effectAmount = material.GetFloat(kEffectAmount);
  item.effectColour = material.effectColour;
  item.lit = material.shading == Shading::Lit;
  // Uses the colour after tinting, so an opaque material with alpha 1 and a tint alpha of 0.5 is
  // blended and sorted as such.
  item.blended = material.Blended() || item.colour.a < 1.0f;
  item.sortingOrder = sortingOrder;
  // The distance of the model's origin along the view, growing away from the camera. A large mesh
  // is thus sorted by its origin, not by its nearest point.
  item.depth = (view_.view * model[3]).z;
}

DrawItem* FrameBuilder::SubmitMesh(const Material& material, glm::vec4 tint, const glm::mat4& model,
                                   int sortingOrder, std::shared_ptr<const Mesh> mesh,
                                   SubMesh range) {
  // Checked before anything is added, so a refused draw leaves no half-filled item in the pass.
  if (!pass_ || !mesh || range.indexCount == 0) return nullptr;
  DrawItem& item = pass_->items.emplace_back();
  FillItem(item, material, tint, model, sortingOrder);
  item.mesh = std::move(mesh);
  item.firstIndex = range.firstIndex;
  item.indexCount = range.indexCount;
  return &item;
}

std::uint32_t FrameBuilder::AddBones(const std::vector<glm::mat4>& skinMatrices) {
  if (!frame_) return 0;
  // With 40 matrices already in the frame, the new palette starts at 40.
  const auto first = static_cast<std::uint32_t>(frame_->bones.size());
  frame_->bones.insert(frame_->bones.end(), skinMatrices.begin(), skinMatrices.end());
  return first;
}

void FrameBuilder::Submit(DrawItem item, const std::vector<RenderVertex>& vertices,
                          const std::vector<std::uint32_t>& indices) {
  RenderVertex* room = SubmitInPlace(std::move(item), vertices.size(), indices);
  if (room) std::copy(vertices.begin(), vertices.end(), room);
}

RenderVertex* FrameBuilder::SubmitInPlace(DrawItem item, size_t vertexCount,
                                          const std::vector<std::uint32_t>& indices) {
  // Callers have to expect null: outside a pass, or with no vertices or indices, nothing is added.
  if (!pass_ || vertexCount == 0 || indices.empty()) return nullptr;
  const size_t base = frame_->vertices.size();
  frame_->vertices.resize(base + vertexCount);
  // The caller's indices count from 0 but the vertex list is shared, so they are moved by base:
  // with 100 vertices already there, index 2 becomes 102.
  item.firstIndex = AppendIndices(indices, static_cast<std::uint32_t>(base));
  item.indexCount = static_cast<std::uint32_t>(indices.size());
  pass_->items.push_back(std::move(item));
  return frame_->vertices.data() + base;
}

std::uint32_t FrameBuilder::AppendIndices(const std::vector<std::uint32_t>& indices,
                                          std::uint32_t offset) {
  const size_t first = frame_->indices.size();
  frame_->indices.resize(first + indices.size());
  std::uint32_t* out = frame_->indices.data() + first;
  for (size_t i = 0; i < indices.size(); ++i) out[i] = indices[i] + offset;
  return static_cast<std::uint32_t>(first);
}

void FrameBuilder::AddOverlayPass(glm::ivec2 screenPixels,
                                  const std::vector<OverlaySource*>& overlays) {
  overlayParts_.Clear();
  for (OverlaySource* source : overlays) source->DrawOverlay(overlayParts_, screenPixels);
  // The frame's screen vertices can be built on only if this builder filled them last: same frame,
  // and a version nobody has changed since. Versions come from a counter shared by all builders
  // and start at 1, so two builders never stamp the same number and 0 means not filled yet.
  const bool kept =
      overlayFrame_ == frame_ && overlayVersion_ != 0 && frame_->screenVersion == overlayVersion_;
  if (overlay_.Update(overlayParts_, frame_->screenVertices, kept)) {
    frame_->screenVersion = ++lastScreenVersion_;
  }
  // Noted before the early return below, so an overlay without batches is remembered as well.
  overlayFrame_ = frame_;
  overlayVersion_ = frame_->screenVersion;
  overlayParts_.Clear();  // the lists are the sources' own, valid for this frame only
  if (overlay_.Batches().empty()) return;

  RenderPass& pass = AddPass();
  pass.viewport = {0, 0, screenPixels.x, screenPixels.y};
  pass.clearDepth = false;
  pass.depthTest = false;
  // One unit is one pixel, with the origin at the bottom-left corner.
  pass.viewProjection = glm::ortho(0.0f, static_cast<float>(screenPixels.x), 0.0f,
                                   static_cast<float>(screenPixels.y), -1.0f, 1.0f);
  pass_ = &pass;
  const auto offset = static_cast<std::uint32_t>(frame_->indices.size());
  // Unlike in AppendIndices the values are not moved, because they count into screenVertices and
  // not the shared vertex list. Only each batch's start is shifted by what was already in the
  // index list.
  frame_->indices.insert(frame_->indices.end(), overlay_.Indices().begin(),
                         overlay_.Indices().end());
  for (const OverlayComposition::Batch& batch : overlay_.Batches()) {
    if (batch.indexCount == 0) continue;
    DrawItem& item = pass.items.emplace_back();
    item.texture = batch.texture;
    item.alphaTexture = batch.alphaTexture;
    item.blended = true;
    item.clip = batch.clip;
    item.screenSpace = true;
    item.firstIndex = offset + batch.firstIndex;
    item.indexCount = batch.indexCount;
  }
}

void FrameBuilder::AddDebugPass(const Camera& camera, const DebugLines& lines) {
  RenderPass& pass = AddPass();
  pass.viewport = camera.PixelViewport();
  // Depth is neither cleared nor tested, so the lines show even through what stands in front of
  // them.
  pass.clearDepth = false;
  pass.depthTest = false;
  pass.viewProjection = camera.ViewProjection();
  pass_ = &pass;
  std::vector<RenderVertex>& vertices = debugVertices_;
  std::vector<std::uint32_t>& indices = debugIndices_;
  vertices.clear();
  indices.clear();
  for (const DebugLines::Line& line : lines.Lines()) {
    // Each line gets two vertices of its own, so that colours are not shared: the second line uses
    // vertices 2 and 3.
    indices.push_back(static_cast<std::uint32_t>(vertices.size()));
    vertices.push_back({line.from, glm::vec3(0.0f), glm::vec2(0.0f), line.colour});
    indices.push_back(static_cast<std::uint32_t>(vertices.size()));
    vertices.push_back({line.to, glm::vec3(0.0f), glm::vec2(0.0f), line.colour});
  }
  DrawItem item;
  item.texture = Texture::White();
  item.primitive = Primitive::Lines;
  item.blended = true;
  Submit(std::move(item), vertices, indices);
}

}  // namespace engine
