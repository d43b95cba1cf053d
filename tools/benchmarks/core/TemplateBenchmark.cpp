// What loading costs every game process: reading the game's scene and prefab templates, and
// copying a live object (as the shop copies its cell once per item). Each is timed beside the
// way it was done before, on the same input: the general JSON parser, and a copy written out to
// a template and built again.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/TemplateBuilder.h"

namespace {

// Measures two pairs of benchmarks, each pair sharing its input so that the figures can be
// compared. The parsing pair loads the template texts into memory before timing, which keeps disk
// reads out of the result. The copying pair goes through CopyFixture, which builds one original
// from generated text and times batches of copies placed under a grid object. Each batch is
// destroyed with the clock paused, so every iteration starts from an empty grid.
std::vector<std::string> GameTemplateTexts() {
  std::vector<std::string> texts;
  const std::filesystem::path assets = std::filesystem::path(FLINGBLADE_SOURCE_DIR) / "assets";
  for (const char* folder : {"scenes", "prefabs", "StageLevel"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder)) {
      if (entry.path().extension() != ".json") continue;
      // Binary mode keeps the bytes as they are on disk, so TotalBytes matches the file sizes.
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      texts.push_back(text.str());
    }
  }
  return texts;
}

size_t TotalBytes(const std::vector<std::string>& texts) {
  size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  return bytes;
}

void BM_ReadTemplates(benchmark::State& state) {
  const std::vector<std::string> texts = GameTemplateTexts();
  std::string error;
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(engine::Template::Parse(text, "template", &error));
    }
  }
  // Iterations times the bytes of one pass over the texts gives a throughput, comparable with the
  // other parser's because both use the same total.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes(texts)));
  state.counters["files"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_ReadTemplates)->Unit(benchmark::kMillisecond);

void BM_ReadTemplatesWithTheGeneralParser(benchmark::State& state) {
  const std::vector<std::string> texts = GameTemplateTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes(texts)));
}
BENCHMARK(BM_ReadTemplatesWithTheGeneralParser)->Unit(benchmark::kMillisecond);

// Its fields span the kinds a copy has to handle: plain numbers, a string, vectors, a list, and
// handles to both an object and a component.
class Cell : public engine::Component {
 public:
  float speed = 0;
  int cost = 0;
  std::string caption;
  glm::vec2 size{0.0f};
  glm::vec4 colour{1.0f};
  std::vector<float> steps;
  engine::Handle<engine::SceneObject> badge;
  engine::Handle<Cell> owner;
};

// A cell of some twenty objects, two components each, with references inside it and out.
constexpr const char* kCell = R"({"id": "cell", "name": "Cell", "components": [
    {"type": "Cell", "speed": 2.5, "cost": 300, "caption": "Axe", "size": [240, 320],
     "steps": [0.1, 0.2, 0.3], "badge": {"ref": "cell/Row9/Badge"}}],
  "children": [)";

// Closes the array and object that kCell leaves open. The result has 1 root, 10 rows and 10
// badges, 21 objects; row 9 sits at y = 9 * 30 = 270 and holds the badge the root refers to.
std::string CellText() {
  std::string text = kCell;
  for (int i = 0; i < 10; ++i) {
    if (i) text += ", ";
    text += R"({"name": "Row)" + std::to_string(i) + R"(", "position": [0, )" +
            std::to_string(i * 30) + R"(, 0], "components": [
        {"type": "Cell", "caption": "row", "colour": [0.5, 0.5, 0.5, 1], "owner": {"ref": "cell"}},
        {"type": "Cell", "enabled": false}],
      "children": [{"name": "Badge", "active": false, "scale": [2, 2, 1],
                    "components": [{"type": "Cell", "size": [64, 64]}, {"type": "Cell"}]}]})";
  }
  return text + "]}";
}

class CopyFixture {
 public:
  CopyFixture() {
    engine::Log::SetConsoleEnabled(false);
    // Registered before the text is instantiated, since the text names the type and its fields by
    // these strings.
    engine::ComponentRegistry::Instance()
        .Register<Cell>("Cell")
        .Field("speed", &Cell::speed)
        .Field("cost", &Cell::cost)
        .Field("caption", &Cell::caption)
        .Field("size", &Cell::size)
        .Field("colour", &Cell::colour)
        .Field("steps", &Cell::steps)
        .Field("badge", &Cell::badge)
        .Field("owner", &Cell::owner);
    std::string error;
    parsed = engine::Template::Parse(CellText(), "cell", &error);
    original = engine::Instantiate(*parsed);
    grid = engine::CreateObject("Grid");
    // Points the original's owner at a component outside its own subtree, so a copy must deal with
    // a reference that leaves it as well as those that stay inside.
    original->GetComponent<Cell>()->owner = engine::Handle<Cell>(grid->AddComponent<Cell>());
  }

  // Each call of copy must place its result under grid, because clearing walks only grid's
  // children; the original is not among them and survives every round.
  template <class Copy>
  void Run(benchmark::State& state, Copy copy) {
    constexpr int kCells = 16;
    for (auto _ : state) {
      for (int i = 0; i < kCells; ++i) benchmark::DoNotOptimize(copy());
      state.PauseTiming();
      for (engine::Transform* cell : grid->GetTransform().Children()) {
        engine::Destroy(&cell->Owner());
      }
      // Run while the clock is still paused, so the frame that follows the Destroy calls is not
      // charged to the copies.
      engine.RunFrame(engine.HeadlessFrameStep());
      state.ResumeTiming();
    }
    int objects = 0;
    // The visitor returns true every time, as the count has just risen to at least 1, so the walk
    // is not cut short.
    original->VisitSubtree(true, [&](const engine::SceneObject&) { return ++objects > 0; });
    state.counters["objects_per_copy"] = objects;
    // The reported time covers a whole batch; divide it by 16 for the cost of one copy.
    state.counters["copies"] = kCells;
  }

  // Declared first, so it exists before the constructor body creates objects and is destroyed
  // after parsed is released.
  engine::Engine engine;
  std::shared_ptr<engine::Template> parsed;
  engine::SceneObject* original = nullptr;
  engine::SceneObject* grid = nullptr;
};

void BM_CopyObjects(benchmark::State& state) {
  CopyFixture fixture;
  fixture.Run(
      state, [&] { return engine::Instantiate(*fixture.original, &fixture.grid->GetTransform()); });
}
BENCHMARK(BM_CopyObjects)->Unit(benchmark::kMicrosecond);

// Each copy pays for the full round trip: write the original out, wrap that in a Template, build
// it under grid. The Outside is made anew per copy because Write takes it and Build then consumes
// it by move.
void BM_CopyObjectsThroughTheirWrittenForm(benchmark::State& state) {
  CopyFixture fixture;
  fixture.Run(state, [&] {
    engine::TemplateBuilder::Outside outside;
    engine::Template written("copy", engine::TemplateBuilder::Write(*fixture.original, outside));
    std::string error;
    return engine::TemplateBuilder::Build(written, fixture.grid->GetScene(),
                                          &fixture.grid->GetTransform(), &error,
                                          std::move(outside));
  });
}
BENCHMARK(BM_CopyObjectsThroughTheirWrittenForm)->Unit(benchmark::kMicrosecond);

}  // namespace
