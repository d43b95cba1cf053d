#pragma once
// GPU copies of CPU assets (meshes, textures), keyed by the asset and refreshed whenever the
// asset's Version() changes. Entries hold the asset weakly: once the last owner lets it go the
// next Sweep frees the GPU copy. An address reused by a new asset is caught by the weak owner, so
// a freshly sliced mesh never draws with the buffers of the one that lived there before.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

template <class Asset, class Gpu>
class GpuResourceCache {
 public:
  // upload(asset, gpu) fills or refreshes gpu; it is called for a new asset and after a change.
  template <class Upload>
  Gpu& Get(const std::shared_ptr<const Asset>& asset, Upload&& upload) {
    Entry& entry = entries_[asset.get()];
    const bool same = !entry.owner.expired() && entry.owner.lock() == asset;
    if (!same || entry.version != asset->Version()) {
      upload(*asset, entry.gpu);
      entry.owner = asset;
      entry.version = asset->Version();
      ++uploads_;
    }
    return entry.gpu;
  }

  template <class Release>
  void Sweep(Release&& release) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.owner.expired()) {
        release(it->second.gpu);
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Every GPU copy, live or not (freeing them all with the context).
  template <class Visit>
  void ForEach(Visit&& visit) {
    for (auto& [asset, entry] : entries_) visit(entry.gpu);
  }

  // The GPU copies are gone (a lost context): forget them without releasing; the next Get
  // uploads again from the CPU copy.
  void Forget() { entries_.clear(); }

  int Size() const { return static_cast<int>(entries_.size()); }
  // Uploads since the last call.
  int TakeUploadCount() {
    const int count = uploads_;
    uploads_ = 0;
    return count;
  }

 private:
  struct Entry {
    std::weak_ptr<const Asset> owner;
    std::uint64_t version = 0;
    Gpu gpu{};
  };
  std::unordered_map<const Asset*, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace engine
