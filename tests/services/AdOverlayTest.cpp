// What the sandbox ads draw: where the finger can hit them, and over the whole screen when full.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Input.h"
#include "platform/services/AdLayout.h"
#include "platform/services/AdOverlay.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::services {
namespace {

// The bounds of the first batch's first quad, and its colour.
struct FirstQuad {
  // The bounds start inverted, so the first vertex replaces both: a vertex at (60, 0) gives min =
  // max = (60, 0), and the other three widen them.
  glm::vec2 min{1e9f}, max{-1e9f};
  glm::vec4 colour{0.0f};
};

// The list needs at least one batch with four vertices, because front() on an empty list is
// undefined; the callers assert that Batches() is not empty first. The colour is read from vertex
// 0 alone, so it stands for the whole quad only when the quad has one flat colour.
FirstQuad FirstQuadOf(const ScreenDrawList& list) {
  FirstQuad quad;
  const ScreenDrawBatch& batch = list.Batches().front();
  for (int i = 0; i < 4; ++i) {
    quad.min = glm::min(quad.min, batch.vertices[i].position);
    quad.max = glm::max(quad.max, batch.vertices[i].position);
  }
  quad.colour = batch.vertices[0].colour;
  return quad;
}

// What the overlay hands the frame this time, on top of what the list holds.
void DrawInto(AdOverlay& overlay, ScreenDrawList& list, glm::ivec2 screen) {
  // The parts live for one call and are appended to the list, which is not cleared here. A caller
  // that wants just the newest drawing has to clear the list or pass a new one.
  OverlayParts parts;
  overlay.DrawOverlay(parts, screen);
  parts.AppendTo(list);
}

TEST(AdOverlayTest, ViewsDrawWhereTheyAreHitAndFullscreenAdsCoverTheScreen) {
  engine::testing::HeadlessEngine engine;
  ServiceScheduler scheduler;
  SandboxAdNetwork network(SandboxAdSettings{}, scheduler, 1, false);
  AdOverlay overlay(network);
  const glm::ivec2 screen{1080, 1920};
  // The screen size goes to Input as well as to the overlay call, so both work from the same 1080
  // x 1920.
  Input::SetScreenSize(screen);

  ScreenDrawList list;
  SandboxAdView& banner = network.AddView();
  // The view is changed through this reference between draws, and the overlay, which holds the
  // network, has to pick up each change at its next draw.
  banner.background = {1, 1, 1, 1};
  banner.networkName = "Net A";
  banner.loaded = true;
  DrawInto(overlay, list, screen);
  EXPECT_TRUE(list.Batches().empty()) << "a hidden view draws nothing";

  banner.visible = true;
  DrawInto(overlay, list, screen);
  ASSERT_FALSE(list.Batches().empty());
  // The expected rectangle comes from the layout function, and the literal check below pins its
  // numbers: a width of 960 centred on 1080 leaves (1080 - 960) / 2 = 60 on the left.
  const ScreenRect hit = AdLayout::AdView(banner.sizeDp, banner.position, screen, 1.0f);
  FirstQuad quad = FirstQuadOf(list);
  EXPECT_EQ(quad.min, hit.min);
  EXPECT_EQ(quad.max, hit.max);
  EXPECT_EQ(hit.min, glm::vec2(60, 0)) << "960 x 150 at the bottom centre";
  EXPECT_EQ(quad.colour, banner.background);

  // The banner is hidden and its quads are cleared so that the first quad of the list belongs to
  // the fullscreen ad.
  banner.visible = false;
  list.Clear();
  network.ShowFullscreen(AdFormat::Rewarded, "Net A", {});
  DrawInto(overlay, list, screen);
  ASSERT_FALSE(list.Batches().empty());
  quad = FirstQuadOf(list);
  EXPECT_EQ(quad.min, glm::vec2(0, 0));
  EXPECT_EQ(quad.max, glm::vec2(screen));
  EXPECT_GT(quad.colour.a, 0.9f) << "the game does not show through";
}

// The banner's text is kept from frame to frame: what it draws must still follow the view.
TEST(AdOverlayTest, ABannerKeptFromTheLastFrameFollowsItsViewAndStacksOnTheCanvas) {
  engine::testing::HeadlessEngine engine;
  ServiceScheduler scheduler;
  SandboxAdNetwork network(SandboxAdSettings{}, scheduler, 1, false);
  AdOverlay overlay(network);
  SandboxAdView& banner = network.AddView();
  banner.networkName = "Net A";
  banner.loaded = banner.visible = true;
  auto draw = [&](glm::ivec2 screen, bool canvasFirst) {
    Input::SetScreenSize(screen);
    ScreenDrawList list;
    if (canvasFirst) {  // a white quad of the canvas already in the list
      const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      list.AddQuad(nullptr, corners, corners, glm::vec4(1.0f));
    }
    DrawInto(overlay, list, screen);
    std::vector<ScreenVertex> drawn;
    for (const ScreenDrawBatch& batch : list.Batches()) {
      // Following the indices gives the vertices in drawing order. Two lists can then be compared
      // even when the canvas' four vertices come first and shift the numbers of the overlay's own.
      for (std::uint32_t index : batch.indices) {
        EXPECT_LT(index, batch.vertices.size());
        // EXPECT_LT reports a bad index but does not stop the loop, so this check keeps the read
        // inside the vector.
        if (index < batch.vertices.size()) drawn.push_back(batch.vertices[index]);
      }
    }
    return drawn;
  };
  auto same = [](const std::vector<ScreenVertex>& a, const std::vector<ScreenVertex>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto& x, auto& y) {
             return x.position == y.position && x.colour == y.colour;
           });
  };
  const std::vector<ScreenVertex> first = draw({1080, 1920}, false);
  EXPECT_TRUE(same(draw({1080, 1920}, false), first));
  std::vector<ScreenVertex> onCanvas = draw({1080, 1920}, true);
  // One quad is two triangles, hence six indices for its four vertices. The canvas' six come
  // first, and with those erased the rest must equal the drawing made without a canvas.
  ASSERT_EQ(onCanvas.size(), first.size() + 6);
  onCanvas.erase(onCanvas.begin(), onCanvas.begin() + 6);
  EXPECT_TRUE(same(onCanvas, first)) << "appended over the canvas' quad, in the same batch";
  banner.networkName = "Net B";
  EXPECT_FALSE(same(draw({1080, 1920}, false), first)) << "another network's name";
  banner.networkName = "Net A";
  const std::vector<ScreenVertex> wide = draw({1440, 1920}, false);
  EXPECT_FALSE(same(wide, first)) << "a wider screen moves the banner";
  // With the name and the width both back, the first drawing must return, so nothing kept from
  // "Net B" or the wide screen may remain.
  EXPECT_TRUE(same(draw({1080, 1920}, false), first));
}

}  // namespace
}  // namespace engine::services
