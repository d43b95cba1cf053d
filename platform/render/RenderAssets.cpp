/*
 * Turns resource paths into textures, sprites, meshes and materials for the Resources cache. A
 * loader first maps the path to a file through FileOf; a refused path, an unreadable file or a bad
 * value gives null, with the reason passed back through error. LoadSprite asks Resources for its
 * texture, so the texture loader must be installed before a sprite is loaded.
 */
#include "platform/render/RenderAssets.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/FieldIO.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MaterialFile.h"
#include "platform/render/MeshFile.h"
#include "platform/render/PrimitiveMeshes.h"

namespace engine {

namespace {

// An empty result means the path was refused; error may be null, and then the reason is dropped.
std::string FileOf(const std::string& path, const std::string& extension, std::string* error) {
  std::string file = Resources::FilePath(path, extension);
  if (file.empty() && error) *error = Resources::PathRefusal(path);
  return file;
}

}  // namespace

void RenderAssets::InstallLoaders() {
  Resources::SetLoader<Texture>(&LoadTexture);
  Resources::SetLoader<Sprite>(&LoadSprite);
  Resources::SetLoader<Mesh>(&LoadMesh);
  Resources::SetLoader<Material>(&LoadMaterial);
}

std::shared_ptr<Texture> RenderAssets::LoadTexture(const std::string& path, std::string* error) {
  const std::string file = FileOf(path, ".png", error);
  if (file.empty()) return nullptr;
  // The header now, so a bad file is reported where it is named; the pixels when first drawn.
  int width = 0, height = 0;
  if (!ImageFile::ReadPngSize(file, width, height, error)) return nullptr;
  // The lambda runs long after this function has returned, so it holds its own copy of the file
  // name.
  return std::make_shared<Texture>(width, height, [file] {
    Image image;
    std::string reason;
    if (!ImageFile::ReadPng(file, image, &reason)) {
      Log::Error("{}; it shows transparent", reason);
    }
    return image;
  });
}

std::shared_ptr<Sprite> RenderAssets::LoadSprite(const std::string& path, std::string* error) {
  const std::string settings = FileOf(path, ".sprite.json", error);
  if (settings.empty()) return nullptr;
  std::error_code unreadable;
  // The error_code overload doesn't throw; a failed lookup counts as no settings file, and the
  // whole PNG becomes the sprite.
  if (!std::filesystem::exists(settings, unreadable)) {
    std::shared_ptr<Texture> texture = Resources::Load<Texture>(path, error);
    return texture ? Sprite::FromTexture(texture, path) : nullptr;
  }

  std::ifstream in(settings);
  // With exceptions off, malformed text gives a discarded value, which fails the object test below
  // just as an array would.
  const Json json = Json::parse(in, nullptr, false);
  if (!json.is_object()) {
    if (error) *error = settings + ": expected a JSON object";
    return nullptr;
  }
  // Settings without a "texture" fall back on the sprite's own path, so "Sprites/arrow" uses
  // Sprites/arrow.png.
  const std::string texturePath = json.value("texture", path);
  std::shared_ptr<Texture> texture = Resources::Load<Texture>(texturePath, error);
  if (!texture) return nullptr;
  std::shared_ptr<Sprite> sprite = Sprite::FromTexture(texture, path);
  FieldReader reader(settings);
  // An absent member counts as success and keeps the value FromTexture gave it. The name is popped
  // even after a failed read, and the first failure ends the chain of calls below.
  auto member = [&](const char* name, auto& value) {
    if (!json.contains(name)) return true;
    reader.PushPath(name);
    const bool ok = FieldTraits<std::decay_t<decltype(value)>>::Read(json[name], value, reader);
    reader.PopPath();
    return ok;
  };
  if (!member("rect", sprite->rect) || !member("pivot", sprite->pivot) ||
      !member("pixelsPerUnit", sprite->pixelsPerUnit) || !member("border", sprite->border)) {
    if (error) *error = reader.Error();
    return nullptr;
  }
  if (sprite->pixelsPerUnit <= 0.0f) {
    if (error) *error = settings + ": pixelsPerUnit: must be above 0";
    return nullptr;
  }
  return sprite;
}

std::shared_ptr<Mesh> RenderAssets::LoadMesh(const std::string& path, std::string* error) {
  // Builtin names come first, so a mesh file at the same path is never reached.
  if (std::shared_ptr<Mesh> builtin = PrimitiveMeshes::ByPath(path)) return builtin;
  const std::string file = FileOf(path, ".mesh.json", error);
  if (file.empty()) return nullptr;
  return MeshFile::Load(file, error);
}

std::shared_ptr<Material> RenderAssets::LoadMaterial(const std::string& path, std::string* error) {
  const std::string file = FileOf(path, ".material.json", error);
  if (file.empty()) return nullptr;
  return MaterialFile::Load(file, error);
}

}  // namespace engine
