/*
 * Connects the animation types to the component registry and the resource system. Both loaders
 * read their file through ReadJson, then hand the parsed root to the FromJson of the matching
 * class. Controllers have one loader for two kinds of file, and the content decides which class is
 * built.
 */
#include "platform/anim/AnimRegistration.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"

namespace engine {

namespace {

// The JSON of a resource, or null with the reason.
nlohmann::json ReadJson(const std::string& path, const std::string& kind, std::string& file,
                        std::string* error) {
  file = Resources::FilePath(path, ".json");
  if (file.empty()) {
    if (error) *error = kind + ": " + Resources::PathRefusal(path);
    return nullptr;
  }
  std::ifstream in(file);
  if (!in) {
    if (error) *error = kind + " '" + path + "' is missing (no file " + file + ")";
    return nullptr;
  }
  // The last argument turns parse exceptions off, so malformed text comes back as a discarded
  // value and ends as null with a reason.
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded()) {
    if (error) *error = kind + " " + file + " is not valid JSON";
    return nullptr;
  }
  return root;
}

// "anim/Idle" gives "Idle"; a path without a slash is returned whole.
std::string LastPart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<AnimationClip> LoadClip(const std::string& path, std::string* error) {
  std::string file;
  const nlohmann::json root = ReadJson(path, "animation clip", file, error);
  if (root.is_null()) return nullptr;
  return AnimationClip::FromJson(root, LastPart(path), file, error);
}

std::shared_ptr<RuntimeAnimatorController> LoadController(const std::string& path,
                                                          std::string* error) {
  // Overrides load their base through here again; a chain that comes back to itself must end.
  static std::set<std::string> loading;
  // If A is based on B and B on A, loading A enters A, then B, and the second request for A stops
  // here instead of recursing without end.
  if (loading.count(path)) {
    if (error) *error = "animator override '" + path + "' is its own base";
    return nullptr;
  }
  std::string file;
  const nlohmann::json root = ReadJson(path, "animator controller", file, error);
  if (root.is_null()) return nullptr;
  if (root.is_object() && root.contains("base")) {
    loading.insert(path);
    auto controller = AnimatorOverrideController::FromJson(root, file, error);
    // Taken out on success and failure alike; a path left in the set would be refused as its own
    // base on the next load.
    loading.erase(path);
    return controller;
  }
  return AnimatorController::FromJson(root, LastPart(path), file, error);
}

}  // namespace

void RegisterAnimTypes() {
  ComponentRegistry::Instance()
      .Register<Animator>("Animator")
      .Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed_)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger);
  Resources::SetLoader<AnimationClip>(LoadClip);
  Resources::SetLoader<RuntimeAnimatorController>(LoadController);
}

}  // namespace engine
