#include "platform/render/ScreenDrawList.h"

namespace engine {

ScreenDrawBatch& ScreenDrawList::BatchFor(const std::shared_ptr<Texture>& texture, glm::ivec4 clip,
                                          bool alphaTexture) {
  // Only the last batch may be extended: merging into an earlier one would change what is drawn
  // on top of what.
  if (used_ > 0) {
    ScreenDrawBatch& last = batches_[used_ - 1];
    if (last.texture == texture && last.clip == clip && last.alphaTexture == alphaTexture) {
      return last;
    }
  }
  Changed();
  if (used_ == batches_.size()) batches_.emplace_back();
  ScreenDrawBatch& batch = batches_[used_++];
  batch.texture = texture ? texture : Texture::White();
  batch.clip = clip;
  batch.alphaTexture = alphaTexture;
  return batch;
}

void ScreenDrawList::Clear() {
  if (used_ > 0) Changed();
  for (size_t i = 0; i < used_; ++i) {
    ScreenDrawBatch& batch = batches_[i];
    batch.texture.reset();  // an unused batch keeps no texture alive
    batch.vertices.clear();
    batch.indices.clear();
  }
  used_ = 0;
}

void ScreenDrawList::Append(const ScreenDrawList& other) {
  for (const ScreenDrawBatch& from : other.Batches()) {
    Changed();
    ScreenDrawBatch& batch = BatchFor(from.texture, from.clip, from.alphaTexture);
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), from.vertices.begin(), from.vertices.end());
    // Written in place, not pushed one by one: the canvas appends every graphic's kept
    // triangles so each frame.
    const size_t first = batch.indices.size();
    batch.indices.resize(first + from.indices.size());
    std::uint32_t* out = batch.indices.data() + first;
    for (size_t i = 0; i < from.indices.size(); ++i) out[i] = base + from.indices[i];
  }
}

void ScreenDrawList::AddQuad(const std::shared_ptr<Texture>& texture, const glm::vec2 corners[4],
                             const glm::vec2 uvs[4], glm::vec4 colour, glm::ivec4 clip,
                             bool alphaTexture) {
  ScreenDrawBatch& batch = BatchFor(texture ? texture : Texture::White(), clip, alphaTexture);
  Changed();
  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  for (int i = 0; i < 4; ++i) batch.vertices.push_back({corners[i], uvs[i], colour});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(base + i);
}

void ScreenDrawList::AddTriangles(const std::shared_ptr<Texture>& texture,
                                  const std::vector<ScreenVertex>& vertices,
                                  const std::vector<std::uint32_t>& indices, glm::ivec4 clip,
                                  bool alphaTexture) {
  ScreenDrawBatch& batch = BatchFor(texture ? texture : Texture::White(), clip, alphaTexture);
  Changed();
  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
  // A triangle naming a vertex that is not there is dropped whole, so the rest stay aligned.
  const size_t count = vertices.size();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
    for (size_t k = 0; k < 3; ++k) batch.indices.push_back(base + indices[i + k]);
  }
}

void OverlayParts::AppendTo(ScreenDrawList& list) const {
  for (const ScreenDrawList* part : parts_) list.Append(*part);
}

}  // namespace engine
