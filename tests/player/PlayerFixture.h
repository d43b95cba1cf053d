#pragma once
// A headless engine with physics, the interface's event system and the player's types, plus the
// player's test level (assets/player/TestLevel.json) and pointer gestures in reference pixels.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Input.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/Rendering.h"
#include "platform/slicing/SlicingRegistration.h"
#include "platform/ui/UIRegistration.h"
#include "player/PlayerRegistration.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/OffscreenContext.h"

namespace flingblade::testing {

class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture() {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::ui::RegisterUITypes();
    engine::ui::InstallUI(headless.Get());
    engine::InstallPhysics(headless.Get());
    engine::InstallSlicing(headless.Get());
    RegisterPlayerTypes();
    RegisterPlayerAssets();
    engine::PreferenceStore::DeleteAll();
  }
  ~PlayerFixture() override { engine::PreferenceStore::DeleteAll(); }

  // Builds a template by resource path; fails the test when it does not load.
  engine::SceneObject* Build(const std::string& path) {
    std::string error;
    auto source = engine::Resources::Load<engine::Template>(path, &error);
    EXPECT_TRUE(source) << error;
    engine::SceneObject* root = source ? engine::Instantiate(*source) : nullptr;
    EXPECT_TRUE(root) << path;
    return root;
  }

  engine::SceneObject* Find(const std::string& name) { return engine::FindObjectByName(name); }

  // The headless renderer drawing offscreen, or nullptr (with the reason) when this machine has
  // no OpenGL ES context.
  engine::Renderer* OffscreenRenderer(std::string& why) {
    return engine::testing::OffscreenRenderer(headless.Get(), {}, why);
  }

  // Saves the frame as a PNG in folder; with FLINGBLADE_WRITE_DOCS=1 it also replaces
  // docs/<name>.png. The file's path, or "" when it could not be saved.
  std::string SaveShot(engine::Renderer& renderer, const std::string& folder,
                       const std::string& name) {
    const std::string file = (std::filesystem::path(folder) / (name + ".png")).string();
    if (!renderer.SaveScreenshot(file)) return "";
    if (const char* docs = std::getenv("FLINGBLADE_WRITE_DOCS"); docs && std::string(docs) == "1") {
      std::filesystem::copy_file(file, headless.SourcePath("docs/" + name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return file;
  }

  void Pointer(engine::PointerEventType type, glm::vec2 position) {
    engine::Input::QueuePointer({type, position, 0});
    headless.Step();
  }
  void Down(glm::vec2 p) { Pointer(engine::PointerEventType::Down, p); }
  void Drag(glm::vec2 p) { Pointer(engine::PointerEventType::Drag, p); }
  void Up(glm::vec2 p) { Pointer(engine::PointerEventType::Up, p); }

  engine::testing::HeadlessEngine headless;
};

}  // namespace flingblade::testing
