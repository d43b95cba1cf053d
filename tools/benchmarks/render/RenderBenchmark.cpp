// Frame cost of the renderer: a 1080 x 1920 frame with 20 skinned ragdoll bodies, a few props,
// a burst of particles and a full interface overlay, drawn by OpenGL ES on Mesa (offscreen), and
// the CPU part alone (scene walk, bone palettes, particle and overlay geometry) through the null
// renderer. The GL figure includes glFinish, so it is the whole frame, not just the submission.
// Arguments: bodies, and 1 with the canvas or 0 without, to tell the two costs apart.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/Rendering.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// Ten limbs of 16 x 8 quads each, every limb weighted to its own bone and blended with its
// parent near the joint: about 1,500 vertices and 2,600 triangles, a phone ragdoll's budget.
struct BodyRig {
  std::shared_ptr<Mesh> mesh;
  std::vector<glm::vec3> offsets;  // bone positions relative to their parent
  std::vector<int> parents;
};

BodyRig MakeBodyRig() {
  BodyRig rig;
  // hips, spine, head, arm upper/lower x2, leg upper/lower x2
  rig.offsets = {{0, 0, 0},     {0, 0.5f, 0},      {0, 0.6f, 0}, {-0.3f, 0.5f, 0},
                 {-0.5f, 0, 0}, {0.3f, 0.5f, 0},   {0.5f, 0, 0}, {-0.15f, -0.1f, 0},
                 {0, -0.5f, 0}, {0.15f, -0.1f, 0}, {0, -0.5f, 0}};
  rig.parents = {-1, 0, 1, 1, 3, 1, 5, 0, 7, 0, 9};
  auto mesh = std::make_shared<Mesh>();
  std::vector<glm::vec3> world(rig.offsets.size());
  for (size_t b = 0; b < rig.offsets.size(); ++b) {
    world[b] = rig.offsets[b] + (rig.parents[b] >= 0 ? world[rig.parents[b]] : glm::vec3(0));
    mesh->bindPoses.push_back(glm::translate(glm::mat4(1.0f), -world[b]));
  }
  constexpr int kAround = 16;
  constexpr int kRings = 8;
  for (size_t b = 1; b < rig.offsets.size(); ++b) {
    const int parent = rig.parents[b];
    const glm::vec3 from = world[parent];
    const glm::vec3 to = world[b];
    const auto base = static_cast<std::uint32_t>(mesh->positions.size());
    for (int r = 0; r <= kRings; ++r) {
      const float t = static_cast<float>(r) / kRings;
      for (int a = 0; a <= kAround; ++a) {
        const float angle = 6.2831853f * a / kAround;
        const glm::vec3 normal(std::cos(angle), 0.0f, std::sin(angle));
        mesh->positions.push_back(glm::mix(from, to, t) + normal * 0.08f);
        mesh->normals.push_back(normal);
        mesh->uvs.push_back({static_cast<float>(a) / kAround, t});
        BoneWeights w;
        const float own = glm::clamp(t * 2.0f, 0.0f, 1.0f);
        w.bones = {static_cast<std::uint16_t>(parent), static_cast<std::uint16_t>(b), 0, 0};
        w.weights = {1.0f - own, own, 0.0f, 0.0f};
        mesh->skin.push_back(w);
      }
    }
    for (int r = 0; r < kRings; ++r) {
      for (int a = 0; a < kAround; ++a) {
        const std::uint32_t i = base + r * (kAround + 1) + a;
        const std::uint32_t j = i + kAround + 1;
        for (std::uint32_t k : {i, j, i + 1, i + 1, j, j + 1}) mesh->indices.push_back(k);
      }
    }
  }
  rig.mesh = mesh;
  return rig;
}

// A canvas as the game's screens fill it: panels and buttons, and many small glyph quads from a
// font atlas, in a couple of dozen batches.
class CanvasLikeOverlay : public OverlaySource {
 public:
  CanvasLikeOverlay() {
    Image atlas(512, 512, {255, 255, 255, 128});
    font_ = std::make_shared<Texture>(std::move(atlas));
    icons_ = std::make_shared<Texture>(Image(256, 256, {200, 180, 40, 255}));
  }
  // Made afresh every frame, as a canvas whose every graphic changed.
  void DrawOverlay(OverlayParts& parts, glm::ivec2 screen) override {
    ScreenDrawList& list = list_;
    list.Clear();
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int panel = 0; panel < 20; ++panel) {
      const glm::vec2 low(40.0f + (panel % 4) * 250.0f, 100.0f + (panel / 4) * 340.0f);
      const glm::vec2 quad[4] = {low, low + glm::vec2(220, 0), low + glm::vec2(220, 300),
                                 low + glm::vec2(0, 300)};
      list.AddQuad(panel % 2 ? icons_ : nullptr, quad, uvs, {0.2f, 0.3f, 0.6f, 0.8f});
      for (int glyph = 0; glyph < 60; ++glyph) {
        const glm::vec2 g = low + glm::vec2(10 + (glyph % 10) * 20, 20 + (glyph / 10) * 40);
        const glm::vec2 corners[4] = {g, g + glm::vec2(18, 0), g + glm::vec2(18, 30),
                                      g + glm::vec2(0, 30)};
        list.AddQuad(font_, corners, uvs, {1, 1, 1, 1}, {0, 0, -1, -1}, true);
      }
    }
    parts.Add(list);
    (void)screen;
  }

 private:
  ScreenDrawList list_;
  std::shared_ptr<Texture> font_;
  std::shared_ptr<Texture> icons_;
};

class FrameScene {
 public:
  FrameScene(bool headless, int bodies, bool canvas) {
    Log::SetConsoleEnabled(false);
    EngineConfig config;
    config.headless = true;
    config.seed = 1;
    engine_ = std::make_unique<Engine>(config);
    RenderOptions options;
    options.headless = headless;
    options.window.width = 1080;
    options.window.height = 1920;
    options.window.offscreen = true;
    options.window.vsync = false;
    renderer_ = InstallRendering(*engine_, options);
    if (!renderer_) return;
    Time::SetTargetFrameRate(0);

    SceneObject* camera = CreateObject("Camera");
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 8.0f;
    CreateObject("Sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({30, -20, 0});

    const BodyRig rig = MakeBodyRig();
    for (int body = 0; body < bodies; ++body) {
      SceneObject* root = CreateObject("Body");
      root->GetTransform().SetPosition({-4.0f + (body % 5) * 2.0f, -6.0f + (body / 5) * 3.5f, 0});
      std::vector<SceneObject*> bones;
      for (size_t b = 0; b < rig.offsets.size(); ++b) {
        Transform* parent =
            rig.parents[b] >= 0 ? &bones[rig.parents[b]]->GetTransform() : &root->GetTransform();
        SceneObject* bone = CreateObject("Bone", parent);
        bone->GetTransform().SetLocalPosition(rig.offsets[b]);
        bones.push_back(bone);
        bones_.push_back(bone);
      }
      SkinnedMeshRenderer* skinned = root->AddComponent<SkinnedMeshRenderer>();
      skinned->sharedMesh = rig.mesh;
      skinned->bones.assign(bones.begin(), bones.end());
    }
    for (int prop = 0; prop < 10; ++prop) {
      SceneObject* box = CreateObject("Box");
      box->GetTransform().SetPosition({-4.5f + prop, -7.5f, 0.5f});
      box->AddComponent<MeshFilter>()->mesh = PrimitiveMeshes::Cube({0.9f, 0.9f, 0.9f});
      box->AddComponent<MeshRenderer>();
    }
    ParticleSystem* confetti = CreateObject("Confetti")->AddComponent<ParticleSystem>();
    confetti->rateOverTime = 200.0f;
    confetti->startLifetime = 2.0f;
    confetti->startSize = 0.2f;
    confetti->gravityModifier = 0.3f;
    if (canvas) renderer_->AddOverlay(&canvas_);
  }
  ~FrameScene() {
    if (renderer_) renderer_->RemoveOverlay(&canvas_);
  }

  bool Ready() const { return renderer_ != nullptr; }

  void Frame(bool finish) {
    // Every bone moves each frame, so every body is skinned anew.
    const float t = static_cast<float>(Time::RealTime());
    for (size_t i = 0; i < bones_.size(); ++i) {
      bones_[i]->GetTransform().SetLocalEulerAngles({0, 0, 20.0f * std::sin(t * 3.0f + i)});
    }
    engine_->RunFrame(1.0 / 60.0);
    if (finish) glFinish();
  }

  const RenderStats& Stats() const { return renderer_->Stats(); }

 private:
  std::unique_ptr<Engine> engine_;
  Renderer* renderer_ = nullptr;
  std::vector<SceneObject*> bones_;
  CanvasLikeOverlay canvas_;
};

void Report(benchmark::State& state, const RenderStats& stats) {
  state.counters["draws"] = stats.draws;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
}

void BM_GlFrame1080x1920(benchmark::State& state) {
  FrameScene scene(false, static_cast<int>(state.range(0)), state.range(1) != 0);
  if (!scene.Ready()) {
    state.SkipWithError("no OpenGL ES context (SDL offscreen driver on Mesa)");
    return;
  }
  scene.Frame(true);  // uploads, shader warm-up
  for (auto _ : state) scene.Frame(true);
  Report(state, scene.Stats());
}
BENCHMARK(BM_GlFrame1080x1920)
    ->ArgNames({"bodies", "canvas"})
    ->Args({20, 1})
    ->Args({20, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

void BM_CpuFrame(benchmark::State& state) {
  FrameScene scene(true, static_cast<int>(state.range(0)), state.range(1) != 0);
  scene.Frame(false);
  for (auto _ : state) scene.Frame(false);
  Report(state, scene.Stats());
}
BENCHMARK(BM_CpuFrame)
    ->ArgNames({"bodies", "canvas"})
    ->Args({20, 1})
    ->Unit(benchmark::kMicrosecond);

// The CPU skinning of one body: BakeMesh for the slicer, and drawing beyond the GPU palette.
void BM_SkinOneBody(benchmark::State& state) {
  const BodyRig rig = MakeBodyRig();
  std::vector<glm::mat4> matrices(rig.mesh->bindPoses.size(), glm::mat4(1.0f));
  for (size_t i = 0; i < matrices.size(); ++i) {
    matrices[i] = glm::rotate(glm::mat4(1.0f), 0.1f * i, glm::vec3(0, 0, 1));
  }
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  for (auto _ : state) {
    SkinnedMeshRenderer::Skin(*rig.mesh, matrices, positions, normals);
    benchmark::DoNotOptimize(positions.data());
  }
  state.counters["vertices"] = rig.mesh->VertexCount();
}
BENCHMARK(BM_SkinOneBody)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
