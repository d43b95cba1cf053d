#pragma once
// A headless engine with the render types registered and a null renderer installed, and small
// builders for the objects the render tests place.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rendering.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::testing {

class RenderFixture : public ::testing::Test {
 protected:
  // Portrait 540 x 960 unless a test says otherwise.
  explicit RenderFixture(glm::ivec2 screen = {540, 960}) {
    RenderOptions options;
    options.headless = true;
    options.window.width = screen.x;
    options.window.height = screen.y;
    renderer = InstallRendering(engine.Get(), options);
  }

  Camera* AddCamera(glm::vec3 position = {0.0f, 0.0f, -10.0f}, float size = 5.0f) {
    SceneObject* object = CreateObject("Camera");
    object->GetTransform().SetPosition(position);
    Camera* camera = object->AddComponent<Camera>();
    camera->orthographicSize = size;
    return camera;
  }

  MeshRenderer* AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh,
                        glm::vec3 position = glm::vec3(0.0f)) {
    SceneObject* object = CreateObject(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    return object->AddComponent<MeshRenderer>();
  }

  HeadlessEngine engine;
  Renderer* renderer = nullptr;
};

}  // namespace engine::testing
