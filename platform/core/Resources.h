#pragma once
// Assets by resource path under the assets folder ("StageLevel/Level_3", "prefabs/Player").
// Each asset kind has a loader; loaded assets are cached by path until ClearCache. A path that
// leaves the assets folder ("..", absolute) is refused.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Resources {
 public:
  static void SetAssetsDir(const std::string& dir);
  static const std::string& AssetsDir();

  // The file of a resource path with the given extension, or empty when the path is refused.
  static std::string FilePath(const std::string& resourcePath, const std::string& extension);
  // Why FilePath refuses a path, for the caller's error; empty when it does not.
  static std::string PathRefusal(const std::string& resourcePath);
  static constexpr size_t kLongestPath = 1024;

  template <class A>
  using Loader =
      std::function<std::shared_ptr<A>(const std::string& resourcePath, std::string* error)>;

  template <class A>
  static void SetLoader(Loader<A> loader) {
    Loaders()[std::type_index(typeid(A))] = [loader](const std::string& path, std::string* error) {
      return std::static_pointer_cast<void>(loader(path, error));
    };
  }

  // nullptr when missing or broken; error (if given) then says why.
  template <class A>
  static std::shared_ptr<A> Load(const std::string& resourcePath, std::string* error = nullptr) {
    return std::static_pointer_cast<A>(LoadErased(std::type_index(typeid(A)), resourcePath, error));
  }

  // Registers an asset made by code (generated meshes, synthesised clips) under a path.
  template <class A>
  static void Add(const std::string& resourcePath, std::shared_ptr<A> asset) {
    AddErased(std::type_index(typeid(A)), resourcePath, std::static_pointer_cast<void>(asset));
  }

  // Registers an asset made by code the first time something loads its path: pictures a start
  // would otherwise draw before they are needed. A maker that returns nullptr makes it missing.
  template <class A>
  static void AddMaker(const std::string& resourcePath, std::function<std::shared_ptr<A>()> make) {
    AddErasedMaker(std::type_index(typeid(A)), resourcePath,
                   [make = std::move(make)] { return std::static_pointer_cast<void>(make()); });
  }

  static std::string PathOf(const void* asset);
  static void ClearCache();

 private:
  using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&, std::string*)>;
  static std::map<std::type_index, ErasedLoader>& Loaders();
  static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path,
                                          std::string* error);
  static void AddErased(std::type_index type, const std::string& path, std::shared_ptr<void> asset);
  static void AddErasedMaker(std::type_index type, const std::string& path,
                             std::function<std::shared_ptr<void>()> make);
};

}  // namespace engine
