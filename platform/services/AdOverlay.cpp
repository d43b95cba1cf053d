/*
 * Rebuilds quads from the sandbox network's current state whenever DrawOverlay runs, ad views
 * first and the full-screen ad added last. Ad views pass through a cache keyed by view address, so
 * their quads are made again only when an input to the drawing differs. Positions come from
 * AdLayout and letters from BlockText; y grows upwards in all the coordinates here.
 */
#include "platform/services/AdOverlay.h"

#include <algorithm>
#include <string>

#include "platform/core/Input.h"
#include "platform/services/AdLayout.h"
#include "platform/services/BlockText.h"

namespace engine::services {

namespace {

constexpr glm::vec4 kPanel{0.07f, 0.08f, 0.11f, 0.97f};
constexpr glm::vec4 kCaption{1.0f, 0.82f, 0.25f, 1.0f};
constexpr glm::vec4 kText{0.92f, 0.93f, 0.95f, 1.0f};
constexpr glm::vec4 kDim{0.45f, 0.47f, 0.52f, 1.0f};
constexpr glm::vec4 kViewText{0.15f, 0.15f, 0.18f, 1.0f};

// The corners run min, lower right, max, upper left, and the uvs must keep that same order.
void Rect(ScreenDrawList& list, const ScreenRect& rect, glm::vec4 colour) {
  static const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const glm::vec2 corners[4] = {
      rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
  list.AddQuad(Texture::White(), corners, uvs, colour);
}

// A bar from a to b of the given thickness: the strokes of the close cross.
void Stroke(ScreenDrawList& list, glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 colour) {
  static const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The end points must differ: normalizing a zero vector divides by zero.
  const glm::vec2 along = glm::normalize(b - a);
  // Half the thickness goes to either side of the line. From (0,0) to (10,0) with thickness 2,
  // side is (0,1) and the corners are (0,-1), (10,-1), (10,1), (0,1).
  const glm::vec2 side = glm::vec2(-along.y, along.x) * (thickness * 0.5f);
  const glm::vec2 corners[4] = {a - side, b - side, b + side, a + side};
  list.AddQuad(Texture::White(), corners, uvs, colour);
}

const char* Caption(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "TEST REWARDED VIDEO";
    case AdFormat::AppOpen:
      return "TEST APP OPEN AD";
    default:
      return "TEST INTERSTITIAL";
  }
}

}  // namespace

void AdOverlay::DrawOverlay(OverlayParts& parts, glm::ivec2 screenPixels) {
  // Views come and go with the ads loaded: what was drawn for one that is gone is dropped.
  std::erase_if(drawn_, [&](const auto& entry) {
    return std::none_of(network_.Views().begin(), network_.Views().end(),
                        [&](const auto& view) { return view.get() == entry.first; });
  });
  for (const auto& view : network_.Views()) {
    // A hidden view keeps its cache entry, so showing it again unchanged needs no new quads.
    if (view->visible && view->loaded) parts.Add(Drawn(*view, screenPixels).list);
  }
  if (const FullscreenTestAd* ad = network_.Fullscreen()) {
    // The list is a member that lives across frames, so last frame's quads must go before new ones
    // are added.
    fullscreen_.Clear();
    DrawFullscreen(fullscreen_, *ad, screenPixels);
    parts.Add(fullscreen_);
  }
}

// The returned reference stays valid while other views are inserted, because std::map does not
// move its nodes.
AdOverlay::DrawnView& AdOverlay::Drawn(const SandboxAdView& view, glm::ivec2 screen) {
  const ScreenRect rect =
      AdLayout::AdView(view.sizeDp, view.position, screen, Input::ReferenceScale());
  const bool mrec = view.format == AdFormat::MRec;
  DrawnView& drawn = drawn_[&view];
  // A new entry has an empty list, which forces its first drawing. Comparing the finished
  // rectangle also catches a changed screen size or reference scale, since both feed into it.
  if (drawn.list.Batches().empty() || drawn.rect.min != rect.min || drawn.rect.max != rect.max ||
      drawn.background != view.background || drawn.networkName != view.networkName ||
      drawn.mrec != mrec) {
    drawn.rect = rect;
    drawn.background = view.background;
    drawn.networkName = view.networkName;
    drawn.mrec = mrec;
    drawn.list.Clear();
    DrawView(drawn.list, view, screen);
  }
  return drawn;
}

void AdOverlay::DrawView(ScreenDrawList& list, const SandboxAdView& view, glm::ivec2 screen) const {
  const ScreenRect rect =
      AdLayout::AdView(view.sizeDp, view.position, screen, Input::ReferenceScale());
  Rect(list, rect, view.background);
  // Two lines: the caption above the centre, the serving network below, as fractions of height.
  const bool mrec = view.format == AdFormat::MRec;
  const std::string caption = mrec ? "TEST MREC" : "TEST BANNER";
  const float width = rect.Size().x * 0.8f;
  const float height = rect.Size().y;
  const glm::vec2 centre = rect.Centre();
  // For a banner 100 pixels high, the caption centre is 17 above the middle and the network name
  // 25 below. At the block sizes passed, 5 and 3, the seven-row texts are 35 and 21 high, which
  // leaves 14 pixels between them.
  BlockText::Draw(list, caption, centre + glm::vec2(0, height * (mrec ? 0.1f : 0.17f)),
                  AdLayout::FittingBlock(caption, width, height * (mrec ? 0.06f : 0.05f)),
                  kViewText);
  BlockText::Draw(list, view.networkName, centre - glm::vec2(0, height * (mrec ? 0.1f : 0.25f)),
                  AdLayout::FittingBlock(view.networkName, width, height * (mrec ? 0.025f : 0.03f)),
                  kViewText);
}

void AdOverlay::DrawFullscreen(ScreenDrawList& list, const FullscreenTestAd& ad,
                               glm::ivec2 screen) const {
  const glm::vec2 size(screen);
  Rect(list, {{0, 0}, size}, kPanel);
  const float width = size.x * 0.85f;
  // Based on the shorter side, so turning the screen keeps the size: 1080 x 1920 gives about 13
  // pixels either way.
  const float block = std::min(size.x, size.y) * 0.012f;
  const std::string caption = Caption(ad.Format());
  BlockText::Draw(list, caption, {size.x * 0.5f, size.y * 0.62f},
                  AdLayout::FittingBlock(caption, width, block * 1.6f), kCaption);
  BlockText::Draw(list, ad.NetworkName(), {size.x * 0.5f, size.y * 0.55f},
                  AdLayout::FittingBlock(ad.NetworkName(), width, block), kText);
  const std::string hint = ad.Hint();
  const CaptionPlacement placement = AdLayout::HintCaption(hint, screen);
  BlockText::Draw(list, hint, placement.centre, placement.blockSize, kText);

  const ScreenRect close = AdLayout::CloseButton(screen);
  // The cross is dimmed while the ad cannot be closed yet; this sets only the colour.
  const glm::vec4 cross = ad.CanClose() ? kText : kDim;
  // A quarter off each side leaves the strokes the middle half: in a 100-pixel button they run
  // from 25 to 75 and are 10 thick.
  const glm::vec2 inset = close.Size() * 0.25f;
  const float thickness = close.Size().x * 0.1f;
  Stroke(list, close.min + inset, close.max - inset, thickness, cross);
  Stroke(list, {close.min.x + inset.x, close.max.y - inset.y},
         {close.max.x - inset.x, close.min.y + inset.y}, thickness, cross);
}

}  // namespace engine::services
