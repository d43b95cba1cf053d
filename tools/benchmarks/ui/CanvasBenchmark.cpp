// Per-frame cost of a full game canvas on a 1080 x 1920 screen: the heads-up display, a shop of
// 24 cells and a level selector of 60 in masked scroll views, a radial multiplier wheel and a
// progress bar (about 400 graphics), and the same with the two lists hidden. The layout pass (on
// a canvas where nothing changed, something moved, or the hierarchy changed shape), the draw
// list the renderer takes (texts from a warm glyph atlas, each graphic's triangles kept from the
// call before; the frame's layout is already done), one touch's hit test, and a whole headless
// frame (its layout included).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Log.h"
#include "platform/render/OverlayComposition.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistration.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr glm::ivec2 kScreen{1080, 1920};

SceneObject* Rect(SceneObject* parent, const char* name, glm::vec2 position, glm::vec2 size) {
  SceneObject* object = CreateObject(name, &parent->GetTransform());
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

ui::Image* AddImage(SceneObject* object, std::shared_ptr<Sprite> sprite, ImageType type) {
  auto* image = object->AddComponent<ui::Image>();
  image->sprite = std::move(sprite);
  image->type = type;
  return image;
}

Text* AddText(SceneObject* object, const std::string& text, float size) {
  auto* label = object->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = TextAnchor::MiddleCenter;
  return label;
}

// A scroll view of count cells in a three-column grid, each a panel, a picture, a caption and a
// price button.
void ScrollGrid(SceneObject* canvas, const char* name, glm::vec2 position, int count,
                const std::shared_ptr<Sprite>& panel, const std::shared_ptr<Sprite>& icon,
                bool hidden) {
  SceneObject* view = Rect(canvas, name, position, {1000, 800});
  auto* group = view->AddComponent<CanvasGroup>();
  group->alpha = hidden ? 0.0f : 1.0f;
  group->blocksRaycasts = !hidden;
  AddImage(view, panel, ImageType::Sliced)->color = {0.1f, 0.1f, 0.2f, 0.9f};
  view->AddComponent<RectMask>();
  SceneObject* content = Rect(view, "content", {0, 0}, {0, 0});
  auto* rect = content->GetComponent<RectTransform>();
  rect->SetAnchorMin({0, 1});
  rect->SetAnchorMax({1, 1});
  rect->SetPivot({0.5f, 1});
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {300, 300};
  grid->spacing = {20, 20};
  grid->padding = {20, 20, 20, 20};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = rect;
  for (int i = 0; i < count; ++i) {
    SceneObject* cell = Rect(content, "cell", {0, 0}, {300, 300});
    AddImage(cell, panel, ImageType::Sliced);
    AddImage(Rect(cell, "picture", {0, 30}, {180, 180}), icon, ImageType::Simple)->preserveAspect =
        true;
    AddText(Rect(cell, "caption", {0, -90}, {280, 60}), "Lv." + std::to_string(i + 1), 40);
    SceneObject* button = Rect(cell, "buy", {0, -130}, {200, 60});
    AddImage(button, panel, ImageType::Sliced)->color = {0.2f, 0.8f, 0.3f, 1};
    AddText(Rect(button, "price", {0, 0}, {200, 60}), "<size=30>$</size>500", 36);
  }
}

// Hidden: the shop and the level selector as the game keeps them between visits.
void BuildFullCanvas(bool hidden = false) {
  RegisterUITypes();
  InstallUI(Engine::Current());
  const auto panel = ShapeSprites::RoundedRect(128, 128, 32);
  const auto circle = ShapeSprites::Circle(128);
  auto icon = Icons::Get("star");
  if (!icon) icon = ShapeSprites::Star(128);

  SceneObject* canvas = CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();

  SceneObject* bar = Rect(canvas, "hud", {0, 860}, {1080, 200});
  AddImage(bar, nullptr, ImageType::Simple)->color = {0, 0, 0, 0.5f};
  bar->AddComponent<HorizontalLayoutGroup>()->spacing = 20;
  AddText(Rect(bar, "level", {0, 0}, {300, 120}), "Level 12", 60);
  AddText(Rect(bar, "coins", {0, 0}, {300, 120}), "1250", 60);
  for (const char* name : {"sound", "music", "haptic"}) {
    SceneObject* button = Rect(bar, name, {0, 0}, {120, 120});
    AddImage(button, circle, ImageType::Simple);
    AddImage(Rect(button, "icon", {0, 0}, {80, 80}), icon, ImageType::Simple);
  }

  ScrollGrid(canvas, "shop", {0, 250}, 24, panel, icon, hidden);
  ScrollGrid(canvas, "levels", {0, -560}, 60, panel, icon, hidden);

  SceneObject* wheel = Rect(canvas, "wheel", {0, 250}, {500, 500});
  for (int i = 0; i < 8; ++i) {
    auto* piece = AddImage(Rect(wheel, "piece", {0, 0}, {500, 500}), circle, ImageType::Filled);
    piece->fillAmount = 1.0f / 8.0f;
    piece->Owner().GetTransform().SetLocalEulerAngles({0, 0, 45.0f * i});
    piece->color = {i % 2 ? 1.0f : 0.3f, 0.5f, 0.2f, 1};
  }
  SceneObject* progress = Rect(canvas, "progress", {0, -920}, {900, 40});
  AddImage(progress, panel, ImageType::Sliced)->color = {0.2f, 0.2f, 0.2f, 1};
  auto* fill = AddImage(Rect(progress, "fill", {0, 0}, {900, 40}), nullptr, ImageType::Filled);
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.6f;
}

// What changed between two passes: nothing (the canvas only checked), a scroll view's content
// moved (the canvas laid out again), or the hierarchy's shape (its element list made again too,
// as the pass before keeping the canvas's layout did every frame).
enum class LayoutChange { Nothing = 0, ContentMoved = 1, HierarchyChanged = 2 };

void BM_CanvasLayout(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  BuildFullCanvas();
  CanvasLayout::Run(kScreen);
  const auto change = static_cast<LayoutChange>(state.range(0));
  RectTransform& content = *FindObjectByName("shop")
                                ->GetTransform()
                                .Find("content")
                                ->Owner()
                                .GetComponent<RectTransform>();
  float offset = 0.0f;
  for (auto _ : state) {
    if (change == LayoutChange::ContentMoved)
      content.SetAnchoredPosition({content.AnchoredPosition().x, offset += 1.0f});
    if (change == LayoutChange::HierarchyChanged) HierarchyVersion::Grow();
    CanvasLayout::Run(kScreen);
  }
}
BENCHMARK(BM_CanvasLayout)
    ->ArgName("change")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

void BM_CanvasDrawList(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  BuildFullCanvas(state.range(0) == 1);
  CanvasSystem* canvases = engine.FindSystem<CanvasSystem>();
  // As a frame takes them: the graphics' kept lists brought into the frame's vertices.
  OverlayParts parts;
  OverlayComposition composition;
  std::vector<ScreenVertex> vertices;
  canvases->DrawOverlay(parts, kScreen);  // warms the glyph atlas
  composition.Update(parts, vertices, false);
  for (auto _ : state) {
    parts.Clear();
    canvases->DrawOverlay(parts, kScreen);
    composition.Update(parts, vertices, true);
    benchmark::DoNotOptimize(vertices.data());
  }
  state.counters["batches"] = static_cast<double>(composition.Batches().size());
  state.counters["vertices"] = static_cast<double>(vertices.size());
}
BENCHMARK(BM_CanvasDrawList)
    ->ArgName("screensHidden")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_TouchHitTest(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  BuildFullCanvas();
  CanvasLayout::Run(kScreen);
  EventSystem* events = engine.FindSystem<EventSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(events->RaycastAt({540, 300}).object);
}
BENCHMARK(BM_TouchHitTest)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameWithCanvas(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  BuildFullCanvas();
  engine.RunFrame(engine.HeadlessFrameStep());
  for (auto _ : state) engine.RunFrame(engine.HeadlessFrameStep());
}
BENCHMARK(BM_HeadlessFrameWithCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
