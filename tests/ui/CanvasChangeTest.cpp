// The canvas is laid out (and its draw data made, and the frame's overlay vertices written) only
// when something it reads has changed, so every kind of change written to the interface must
// still show in the very next frame: what the frame draws then is what a canvas laid out and
// filled from nothing shows.

#include <array>
#include <functional>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldIO.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rendering.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ParticleGraphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "tests/ui/UITestScene.h"

namespace engine::ui::testing {
namespace {

// A panel with a fitted title, a corner badge, a row of cells, a hidden element and a fill bar; a
// masked scroll view holding a grid; a second canvas on top.
struct Screen {
  SceneObject* canvas = nullptr;
  SceneObject* top = nullptr;
  CanvasScaler* scaler = nullptr;
  RectTransform* panel = nullptr;
  CanvasGroup* group = nullptr;
  CanvasGroup* hiddenGroup = nullptr;  // a screen hidden at alpha 0, as the game hides them
  Text* title = nullptr;
  RectTransform* corner = nullptr;
  HorizontalLayoutGroup* row = nullptr;
  SceneObject* firstCell = nullptr;
  SceneObject* hidden = nullptr;
  Image* bar = nullptr;
  ScrollRect* scroll = nullptr;
  GridLayoutGroup* grid = nullptr;
  SceneObject* gridCell = nullptr;
  SceneObject* plain = nullptr;  // a rect with nothing drawn on it
  Image* badge = nullptr;
  ParticleSystem* confetti = nullptr;  // drawn on the canvas, none alive at first
};

// Everything a draw of the overlay shows, to compare two of them: its state, and the corners of
// its triangles in order.
struct DrawnBatch {
  const Texture* texture;
  glm::ivec4 clip;
  bool alphaTexture;
  std::vector<ScreenVertex> vertices;
  bool operator==(const DrawnBatch& o) const {
    if (texture != o.texture || clip != o.clip || alphaTexture != o.alphaTexture ||
        vertices.size() != o.vertices.size()) {
      return false;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
      const ScreenVertex &a = vertices[i], &b = o.vertices[i];
      if (a.position != b.position || a.uv != b.uv || a.colour != b.colour) return false;
    }
    return true;
  }
};
using Drawn = std::vector<DrawnBatch>;

// Where the layout left every element: a pass skipped that should have run shows here even when
// the picture does not (a Transform's move not yet folded into its anchored position).
using Placements = std::vector<std::array<float, 9>>;
Placements PlacementsOf(const Screen& s) {
  Placements placements;
  for (SceneObject* root : {s.canvas, s.top}) {
    for (RectTransform* rect : root->GetComponentsInChildren<RectTransform>(true)) {
      const glm::vec3 local = rect->GetTransform().LocalPosition();
      placements.push_back({rect->AnchoredPosition().x, rect->AnchoredPosition().y,
                            rect->SizeDelta().x, rect->SizeDelta().y, rect->Size().x,
                            rect->Size().y, local.x, local.y, local.z});
    }
  }
  return placements;
}

class CanvasChangeTest : public UIScene {
 protected:
  // A renderer that builds every frame, so the canvas fills its draw data at each one as in a
  // window.
  CanvasChangeTest() {
    RenderOptions options;
    options.headless = true;
    renderer = InstallRendering(headless.Get(), options);
  }

  Screen Build() {
    Screen s;
    s.canvas = MakeCanvas();
    s.scaler = s.canvas->GetComponent<CanvasScaler>();
    s.scaler->referenceResolution = {900, 1500};  // not the screen's shape: the match counts
    SceneObject* panel = MakeImage(s.canvas, "panel", {0, 0}, {-200, -400});
    s.panel = panel->GetComponent<RectTransform>();
    s.panel->SetAnchorMin({0, 0});
    s.panel->SetAnchorMax({1, 1});
    s.group = panel->AddComponent<CanvasGroup>();
    panel->GetComponent<Image>()->color = {0.2f, 0.3f, 0.4f, 1};

    SceneObject* title = MakeRect(panel, "title", {0, -20}, {0, 50});
    auto* titleRect = title->GetComponent<RectTransform>();
    titleRect->SetAnchorMin({0, 1});
    titleRect->SetAnchorMax({1, 1});
    titleRect->SetPivot({0.5f, 1});
    s.title = title->AddComponent<Text>();
    s.title->text = "Level 7";
    s.title->fontSize = 60;
    title->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;

    s.corner = MakeImage(panel, "corner", {-40, -40}, {80, 80})->GetComponent<RectTransform>();
    s.corner->SetAnchorMin({1, 1});
    s.corner->SetAnchorMax({1, 1});
    s.corner->Owner().GetComponent<Image>()->sprite = ShapeSprites::Circle(64);

    SceneObject* row = MakeRect(panel, "row", {0, 200}, {700, 120});
    s.row = row->AddComponent<HorizontalLayoutGroup>();
    s.row->spacing = 10;
    for (int i = 0; i < 3; ++i) {
      SceneObject* cell = MakeImage(row, "cell", {0, 0}, {100, 100});
      if (i == 0) s.firstCell = cell;
    }
    s.hidden = MakeImage(panel, "hidden", {0, -200}, {300, 60});
    s.hidden->SetActive(false);
    s.bar = MakeImage(panel, "bar", {0, -300}, {500, 40})->GetComponent<Image>();
    s.bar->type = ImageType::Filled;
    s.bar->fillMethod = FillMethod::Horizontal;
    s.bar->fillAmount = 0.5f;
    s.plain = MakeRect(panel, "plain", {0, -400}, {200, 50});
    SceneObject* hiddenScreen = MakeRect(panel, "hidden screen", {0, 0}, {400, 300});
    s.hiddenGroup = hiddenScreen->AddComponent<CanvasGroup>();
    s.hiddenGroup->alpha = 0;
    MakeImage(hiddenScreen, "hidden screen's panel", {0, 0}, {300, 200});

    SceneObject* view = MakeImage(s.canvas, "view", {0, -500}, {600, 400});
    view->AddComponent<RectMask>();
    SceneObject* content = MakeRect(view, "content", {0, 0}, {0, 0});
    auto* contentRect = content->GetComponent<RectTransform>();
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({1, 1});
    contentRect->SetPivot({0.5f, 1});
    s.grid = content->AddComponent<GridLayoutGroup>();
    s.grid->cellSize = {180, 180};
    s.grid->spacing = {20, 20};
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 8; ++i) {
      SceneObject* cell = MakeImage(content, "grid cell", {0, 0}, {10, 10});
      cell->GetComponent<Image>()->color = {1, 0.1f * i, 0, 1};
      if (i == 4) s.gridCell = cell;
    }
    s.scroll = view->AddComponent<ScrollRect>();
    s.scroll->content = contentRect;
    s.scroll->inertia = false;

    s.top = MakeCanvas("Top", 1);
    s.badge = MakeImage(s.top, "badge", {300, 800}, {120, 120})->GetComponent<Image>();
    s.badge->color = {0, 1, 0, 1};
    SceneObject* confetti = MakeRect(s.top, "confetti", {0, 0}, {100, 100});
    s.confetti = confetti->AddComponent<ParticleSystem>();
    s.confetti->Stop(true, StopBehaviour::StopEmittingAndClear);  // it awoke playing
    s.confetti->startSpeed = FloatRange(3.0f);
    s.confetti->startSize = FloatRange(0.2f);
    confetti->AddComponent<ParticleGraphic>();
    return s;
  }

  // What the last frame's overlay pass draws.
  Drawn Draw() const {
    const RenderFrame& frame = renderer->LastFrame();
    Drawn drawn;
    for (const RenderPass& pass : frame.passes) {
      for (const DrawItem& item : pass.items) {
        if (!item.screenSpace) continue;
        DrawnBatch& batch =
            drawn.emplace_back(DrawnBatch{item.texture.get(), item.clip, item.alphaTexture, {}});
        for (std::uint32_t i = 0; i < item.indexCount; ++i) {
          batch.vertices.push_back(frame.screenVertices.at(frame.indices.at(item.firstIndex + i)));
        }
      }
    }
    return drawn;
  }
  // As a canvas laid out and filled from nothing would show the interface now.
  Drawn DrawAfresh() {
    HierarchyVersion::Grow();
    Canvas::ForceUpdateCanvases();
    CanvasSystem& canvases = *headless.Get().FindSystem<CanvasSystem>();
    canvases.keepDrawData = false;
    OverlayParts parts;
    canvases.DrawOverlay(parts, Input::ScreenSize());
    canvases.keepDrawData = true;
    ScreenDrawList list;
    parts.AppendTo(list);
    Drawn drawn;
    for (const ScreenDrawBatch& batch : list.Batches()) {
      if (batch.indices.empty()) continue;  // nothing a frame would draw
      DrawnBatch& made =
          drawn.emplace_back(DrawnBatch{batch.texture.get(), batch.clip, batch.alphaTexture, {}});
      for (std::uint32_t i : batch.indices) made.vertices.push_back(batch.vertices.at(i));
    }
    return drawn;
  }

  Renderer* renderer = nullptr;
};

TEST_F(CanvasChangeTest, EveryKindOfChangeShowsOnTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> change;
    int frames = 1;  // a destroyed object goes at the end of the frame it was destroyed in
  };
  const Case cases[] = {
      {"a text changed", [](Screen& s) { s.title->text = "Level 12"; }},
      {"a text grew a line, and its fitted rectangle with it",
       [](Screen& s) { s.title->text = "Level 7\nsecond line"; }},
      {"a font size changed", [](Screen& s) { s.title->fontSize = 90; }},
      {"a text's alignment changed",
       [](Screen& s) { s.title->alignment = TextAnchor::UpperRight; }},
      {"a colour changed",
       [](Screen& s) {
         s.panel->Owner().GetComponent<Image>()->color = {1, 0, 0, 1};
       }},
      {"a fill amount changed", [](Screen& s) { s.bar->fillAmount = 0.8f; }},
      {"a sprite swapped",
       [](Screen& s) { s.corner->Owner().GetComponent<Image>()->sprite = ShapeSprites::Star(64); }},
      {"a group faded", [](Screen& s) { s.group->alpha = 0.5f; }},
      {"a hidden group shown", [](Screen& s) { s.hiddenGroup->alpha = 1; }},
      {"an element activated", [](Screen& s) { s.hidden->SetActive(true); }},
      {"an element deactivated, its row closing up",
       [](Screen& s) { s.firstCell->SetActive(false); }},
      {"a graphic disabled",
       [](Screen& s) { s.firstCell->GetComponent<Image>()->SetEnabled(false); }},
      {"a graphic added", [](Screen& s) { s.plain->AddComponent<Image>(); }},
      {"an element destroyed", [](Screen& s) { Destroy(s.gridCell); }, 2},
      {"an element made",
       [this](Screen& s) {
         MakeImage(&s.panel->Owner(), "new", {100, 100}, {50, 50});
       }},
      {"siblings reordered", [](Screen& s) { s.gridCell->GetTransform().SetAsFirstSibling(); }},
      {"an element moved to another parent",
       [](Screen& s) { s.badge->GetTransform().SetParent(&s.panel->GetTransform(), false); }},
      {"a parent resized",
       [](Screen& s) {
         s.panel->SetSizeDelta({-400, -600});
       }},
      {"anchors changed",
       [](Screen& s) {
         s.corner->SetAnchorMin({0, 0});
         s.corner->SetAnchorMax({0, 0});
       }},
      {"a pivot changed",
       [](Screen& s) {
         s.corner->SetPivot({0, 0});
       }},
      {"an anchored position changed",
       [](Screen& s) {
         s.corner->SetAnchoredPosition(s.corner->AnchoredPosition() - glm::vec2(100, 0));
       }},
      {"a transform moved, as a tween does",
       [](Screen& s) {
         Transform& t = s.corner->GetTransform();
         t.SetLocalPosition(t.LocalPosition() + glm::vec3(30, -20, 0));
       }},
      {"a transform placed in world space",
       [](Screen& s) {
         Transform& t = s.corner->GetTransform();
         t.SetPosition(t.Position() + glm::vec3(-40, 25, 0));
       }},
      {"a size set with the current anchors",
       [](Screen& s) { s.corner->SetSizeWithCurrentAnchors(0, 260); }},
      {"an element stretched over its parent", [](Screen& s) { s.corner->Stretch(); }},
      {"an anchored position read from a template's field",
       [](Screen& s) {
         const ComponentType* type = ComponentRegistry::Instance().TypeOf(*s.corner);
         FieldReader reader("Screen.json");
         type->FindField("anchoredPosition")->read(*s.corner, Json::array({-120, -90}), reader);
       }},
      {"a transform turned",
       [](Screen& s) {
         s.row->GetTransform().SetLocalEulerAngles({0, 0, 15});
       }},
      {"a transform scaled",
       [](Screen& s) {
         s.panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
       }},
      {"a scroll moved", [](Screen& s) { s.scroll->SetVerticalNormalizedPosition(0.3f); }},
      {"a layout group's spacing changed", [](Screen& s) { s.row->spacing = 40; }},
      {"a grid's cells resized",
       [](Screen& s) {
         s.grid->cellSize = {120, 120};
       }},
      {"the canvases' order swapped",
       [](Screen& s) { s.top->GetComponent<Canvas>()->sortingOrder = -1; }},
      {"the scaler matched the height", [](Screen& s) { s.scaler->matchWidthOrHeight = 1; }},
      {"the screen changed size",
       [](Screen&) {
         Input::SetScreenSize({720, 1280});
       }},
      // Drawn at the first frame; by the second the same particles have moved on.
      {"a particle effect playing", [](Screen& s) { s.confetti->Emit(8); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::SetScreenSize({1080, 1920});
    Screen screen = Build();
    headless.Step(3);
    const Drawn before = Draw();
    c.change(screen);
    headless.Step(c.frames);
    const Drawn shown = Draw();
    const Placements placed = PlacementsOf(screen);
    EXPECT_FALSE(shown == before) << "the change shows at all";
    EXPECT_TRUE(shown == DrawAfresh()) << "the next frame shows the interface as it now is";
    EXPECT_EQ(placed, PlacementsOf(screen)) << "and has laid it out as a pass from nothing does";
    Destroy(screen.canvas);
    Destroy(screen.top);
    headless.Step();
  }
}

TEST_F(CanvasChangeTest, ACanvasNothingChangedInIsNotLaidOutOrWalkedAgain) {
  Screen screen = Build();
  headless.Step(3);
  CanvasLayoutRecord& layout = screen.canvas->GetComponent<Canvas>()->Layout();
  const CanvasDrawRecord& drawn = headless.Get().FindSystem<CanvasSystem>()->Drawn();
  const long long passes = layout.Passes();
  const long long walks = drawn.Walks();
  const Drawn before = Draw();
  headless.Step(10);
  EXPECT_EQ(layout.Passes(), passes);
  EXPECT_EQ(drawn.Walks(), walks) << "nor walked again for drawing";
  EXPECT_TRUE(Draw() == before);
  screen.title->text = "Level 8";
  headless.Step();
  EXPECT_GT(layout.Passes(), passes);
}

// An object that only turned or scaled (no rectangle changed, nothing to lay out) is walked again
// alone, with what lies below it; the rest of the walk stays as it was.
TEST_F(CanvasChangeTest, AnObjectThatOnlyMovedIsWalkedAgainAlone) {
  Screen screen = Build();
  headless.Step(3);
  const CanvasDrawRecord& drawn = headless.Get().FindSystem<CanvasSystem>()->Drawn();
  const long long walks = drawn.Walks();
  const long long again = drawn.ObjectsWalkedAgain();
  Transform& row = screen.row->GetTransform();
  Transform& cell = screen.firstCell->GetTransform();
  row.SetLocalEulerAngles({0, 0, 10});
  headless.Step();
  cell.SetLocalEulerAngles({0, 0, 20});  // below what was walked again a frame ago
  headless.Step();
  row.SetLocalEulerAngles({0, 0, -5});  // the cell is walked again with its row
  cell.SetLocalScale({1.5f, 1.5f, 1});
  headless.Step();
  // On the second canvas, shrunk to nothing: no longer drawn at all.
  screen.badge->GetTransform().SetLocalEulerAngles({0, 0, 45});
  screen.badge->GetTransform().SetLocalScale({0, 0, 1});
  headless.Step();
  EXPECT_EQ(drawn.Walks(), walks) << "nothing walked whole";
  EXPECT_EQ(drawn.ObjectsWalkedAgain(), again + 4);
  EXPECT_TRUE(Draw() == DrawAfresh()) << "the frame shows the interface as it now is";
}

// The frame's overlay vertices stay from frame to frame: a graphic that changed is written again
// (over its old place while it keeps its shape), one that did not is not copied at all.
TEST_F(CanvasChangeTest, OnlyTheGraphicsThatChangedAreWrittenIntoTheFrame) {
  Screen screen = Build();
  headless.Step(3);
  const OverlayComposition& overlay = renderer->Builder().Overlay();
  const std::uint64_t settled = renderer->LastFrame().screenVersion;
  headless.Step(2);
  EXPECT_EQ(overlay.PartsCopied(), 0);
  EXPECT_EQ(renderer->LastFrame().screenVersion, settled) << "nothing to upload again";

  struct Case {
    const char* name;
    std::function<void(Screen&)> change;
    int copied;  // -1: every part, laid out again
  };
  const Case cases[] = {
      {"a colour faded",
       [](Screen& s) {
         s.badge->color = {0, 0, 1, 0.5f};
       },
       1},
      {"a bar filled", [](Screen& s) { s.bar->fillAmount = 0.7f; }, 1},
      {"a quad moved",
       [](Screen& s) {
         s.corner->SetAnchoredPosition({-60, -30});
       },
       1},
      {"two graphics changed colour",
       [](Screen& s) {
         s.badge->color = {1, 1, 0, 1};
         s.panel->Owner().GetComponent<Image>()->color = {0, 1, 0, 1};
       },
       2},
      {"a text grew, with more glyphs", [](Screen& s) { s.title->text = "Level 7 of 30"; }, -1},
      {"a graphic came", [](Screen& s) { s.hidden->SetActive(true); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = renderer->LastFrame().screenVersion;
    c.change(screen);
    headless.Step();
    const Drawn shown = Draw();
    if (c.copied < 0) {
      EXPECT_GT(overlay.PartsCopied(), 2);
    } else {
      EXPECT_EQ(overlay.PartsCopied(), c.copied);
    }
    EXPECT_NE(renderer->LastFrame().screenVersion, before);
    EXPECT_TRUE(shown == DrawAfresh()) << "the frame shows the interface as it now is";
    headless.Step();  // the fresh fill above made every graphic's triangles again
  }
}

}  // namespace
}  // namespace engine::ui::testing
