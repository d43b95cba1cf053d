/*
 * Finds assets by type and resource path, and makes or loads them on first use. A load asks the
 * assets added by code, then the cache, then a waiting maker, and last the loader registered for
 * the type. Everything is kept in one process-wide state without a lock; the loaders sit in a
 * table of their own that ClearCache leaves alone. Paths are checked only where FilePath or
 * PathRefusal is called, not in LoadErased.
 */
#include "platform/core/Resources.h"

#include <filesystem>

namespace engine {

namespace {

struct ResourceState {
  std::string assetsDir = "assets";
  // Type and path to the asset: loaded ones in cache, code-made ones in added. ClearCache drops
  // both, so every engine starts from its own assets.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> added;
  std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<void>()>> makers;
  // Keyed by bare address for PathOf; it does not keep the asset alive.
  std::map<const void*, std::string> paths;
};

ResourceState& State() {
  static ResourceState state;
  return state;
}

}  // namespace

void Resources::SetAssetsDir(const std::string& dir) {
  State().assetsDir = dir;
}
const std::string& Resources::AssetsDir() {
  return State().assetsDir;
}

std::string Resources::PathRefusal(const std::string& resourcePath) {
  // The system would read a path only up to a NUL, past the checks below; and it throws on one
  // longer than it takes.
  if (resourcePath.find('\0') != std::string::npos) {
    return "a resource path must not hold a NUL character";
  }
  if (resourcePath.size() > kLongestPath) {
    // Only the first 60 characters are quoted, so the message stays short however long the path
    // is.
    return "resource path '" + resourcePath.substr(0, 60) + "...' is longer than " +
           std::to_string(kLongestPath) + " characters";
  }
  const std::filesystem::path relative(resourcePath);
  // The root name is tested separately because on Windows "C:name" has a drive yet is not
  // absolute.
  bool inside = !resourcePath.empty() && !relative.is_absolute() && !relative.has_root_name();
  // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it would end
  // up inside.
  for (const auto& part : relative) inside = inside && part != "..";
  if (!inside) return "resource path '" + resourcePath + "' must stay inside the assets folder";
  return {};
}

std::string Resources::FilePath(const std::string& resourcePath, const std::string& extension) {
  if (!PathRefusal(resourcePath).empty()) return {};
  // The extension is appended as text, so a dot in the name survives: "Level.3" with ".json" gives
  // "Level.3.json".
  return (std::filesystem::path(State().assetsDir) / (resourcePath + extension)).string();
}

std::map<std::type_index, Resources::ErasedLoader>& Resources::Loaders() {
  static std::map<std::type_index, ErasedLoader> loaders;
  return loaders;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path,
                                            std::string* error) {
  ResourceState& state = State();
  // The type is part of the key, so one path can hold an asset of each type, and Load's cast back
  // from void meets the type that was stored.
  const auto key = std::make_pair(type, path);
  if (auto it = state.added.find(key); it != state.added.end()) return it->second;
  if (auto it = state.cache.find(key); it != state.cache.end()) return it->second;
  if (auto it = state.makers.find(key); it != state.makers.end()) {
    // Taken out of the map before it runs, so a maker runs at most once and may itself load or
    // register resources. If it returns nullptr, the next load of the path goes on to the loader.
    const auto make = std::move(it->second);
    state.makers.erase(it);
    if (std::shared_ptr<void> asset = make()) {
      AddErased(type, path, asset);
      return asset;
    }
    if (error) *error = "resource '" + path + "' could not be made";
    return nullptr;
  }
  auto loader = Loaders().find(type);
  if (loader == Loaders().end()) {
    if (error) *error = "no loader for the kind of resource '" + path + "'";
    return nullptr;
  }
  // The loader gets a valid string even when the caller passed no error pointer.
  std::string reason;
  std::shared_ptr<void> asset = loader->second(path, &reason);
  if (!asset) {
    if (error) *error = reason.empty() ? "resource '" + path + "' is missing" : reason;
    return nullptr;
  }
  // Only successes are cached; a missing asset is asked of the loader again at the next load.
  state.cache[key] = asset;
  state.paths[asset.get()] = path;
  return asset;
}

void Resources::AddErased(std::type_index type, const std::string& path,
                          std::shared_ptr<void> asset) {
  ResourceState& state = State();
  // Must come before the next line, which moves asset away and leaves it null.
  state.paths[asset.get()] = path;
  state.added[std::make_pair(type, path)] = std::move(asset);
}

// Has no effect while the same type and path already has an asset in added or cache, since those
// are looked up first.
void Resources::AddErasedMaker(std::type_index type, const std::string& path,
                               std::function<std::shared_ptr<void>()> make) {
  State().makers[std::make_pair(type, path)] = std::move(make);
}

std::string Resources::PathOf(const void* asset) {
  auto it = State().paths.find(asset);
  return it == State().paths.end() ? std::string() : it->second;
}

// Assets still held elsewhere live on, but PathOf no longer knows them. The paths go too, because
// a freed address may be reused by another asset. The assets folder setting stays.
void Resources::ClearCache() {
  ResourceState& state = State();
  state.cache.clear();
  state.added.clear();
  state.makers.clear();
  state.paths.clear();
}

}  // namespace engine
