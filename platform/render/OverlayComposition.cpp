/*
 * Joins the draw lists of an overlay into one vertex array, one index array and a short run of
 * batches. Update takes the cheapest way that is still correct: nothing for unchanged lists, a
 * copy of the vertices for a list whose structure is the same, and a full LayOut otherwise. The
 * parts remember where each list landed and at which version, and they are valid only together
 * with the vertices of the previous call.
 */
#include "platform/render/OverlayComposition.h"

#include <algorithm>

namespace engine {

// Pass kept as true only while vertices still holds the previous result, because Rewrite copies
// into it in place. Returns false when no list has a new version.
bool OverlayComposition::Update(const OverlayParts& parts, std::vector<ScreenVertex>& vertices,
                                bool kept) {
  partsCopied_ = 0;
  if (!kept || !SameParts(parts)) {
    LayOut(parts, vertices);
    return true;
  }
  bool changed = false;
  for (Part& part : parts_) {
    if (part.list->Version() == part.version) continue;
    if (!Rewrite(part, vertices)) {
      LayOut(parts, vertices);
      return true;
    }
    changed = true;
  }
  return changed;
}

// The order counts as well as the set, since later lists are drawn over earlier ones.
bool OverlayComposition::SameParts(const OverlayParts& parts) const {
  const std::vector<const ScreenDrawList*>& lists = parts.Lists();
  if (lists.size() != parts_.size()) return false;
  for (size_t i = 0; i < lists.size(); ++i) {
    if (lists[i] != parts_[i].list) return false;
  }
  return true;
}

// Returns false, with nothing changed, when the list no longer fits its old place. A Part
// describes a single batch, so lists with several are always laid out again.
bool OverlayComposition::Rewrite(Part& part, std::vector<ScreenVertex>& vertices) {
  const std::span<const ScreenDrawBatch> batches = part.list->Batches();
  if (batches.size() != part.batchCount || batches.size() > 1) return false;
  if (batches.empty()) {
    part.version = part.list->Version();
    return true;
  }
  const ScreenDrawBatch& batch = batches.front();
  if (batch.texture.get() != part.texture || batch.clip != part.clip ||
      batch.alphaTexture != part.alphaTexture || batch.vertices.size() != part.vertexCount ||
      batch.indices.size() != part.indexCount) {
    return false;
  }
  // The stored indices already include the part's vertex offset: with firstVertex 100, a list
  // index of 2 must match 102. They have to be equal because only vertices are copied below.
  const std::uint32_t* kept = indices_.data() + part.firstIndex;
  for (size_t i = 0; i < batch.indices.size(); ++i) {
    if (kept[i] != part.firstVertex + batch.indices[i]) return false;
  }
  std::copy(batch.vertices.begin(), batch.vertices.end(), vertices.begin() + part.firstVertex);
  part.version = part.list->Version();
  ++partsCopied_;
  return true;
}

OverlayComposition::Batch& OverlayComposition::BatchFor(const ScreenDrawBatch& from) {
  // Only the last batch may be extended: merging into an earlier one would change what is drawn
  // on top of what.
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (last.texture == from.texture && last.clip == from.clip &&
        last.alphaTexture == from.alphaTexture) {
      return last;
    }
  }
  Batch& batch = batches_.emplace_back();
  batch.texture = from.texture ? from.texture : Texture::White();
  batch.clip = from.clip;
  batch.alphaTexture = from.alphaTexture;
  // Taken before LayOut appends this batch's indices, so the range starts at the first of them.
  batch.firstIndex = static_cast<std::uint32_t>(indices_.size());
  return batch;
}

void OverlayComposition::LayOut(const OverlayParts& parts, std::vector<ScreenVertex>& vertices) {
  vertices.clear();
  indices_.clear();
  batches_.clear();
  parts_.clear();
  for (const ScreenDrawList* list : parts.Lists()) {
    Part& part = parts_.emplace_back();
    part.list = list;
    part.version = list->Version();
    part.batchCount = list->Batches().size();
    for (const ScreenDrawBatch& from : list->Batches()) {
      Batch& batch = BatchFor(from);
      const auto base = static_cast<std::uint32_t>(vertices.size());
      const auto first = static_cast<std::uint32_t>(indices_.size());
      vertices.insert(vertices.end(), from.vertices.begin(), from.vertices.end());
      indices_.resize(first + from.indices.size());
      std::uint32_t* out = indices_.data() + first;
      // List indices start at 0 and are shifted to the shared array: after a list of 4 vertices,
      // index 2 of the next becomes 6.
      for (size_t i = 0; i < from.indices.size(); ++i) out[i] = base + from.indices[i];
      batch.indexCount += static_cast<std::uint32_t>(from.indices.size());
      // For a list with several batches these fields end up describing the last one; batchCount
      // keeps Rewrite from relying on them.
      part.texture = from.texture.get();
      part.clip = from.clip;
      part.alphaTexture = from.alphaTexture;
      part.firstVertex = base;
      part.vertexCount = static_cast<std::uint32_t>(from.vertices.size());
      part.firstIndex = first;
      part.indexCount = static_cast<std::uint32_t>(from.indices.size());
    }
    ++partsCopied_;
  }
}

}  // namespace engine
