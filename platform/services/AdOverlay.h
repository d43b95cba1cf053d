#pragma once
// Draws the sandbox network's ads over the game: banners and MRECs where they sit, and the
// full-screen test ad (a dark panel, its caption, the serving network, the countdown and the close
// button) over everything, the interface canvas included.

#include <map>
#include <string>

#include "platform/render/ScreenDrawList.h"
#include "platform/services/AdLayout.h"
#include "platform/services/SandboxAdNetwork.h"

namespace engine::services {

class AdOverlay : public OverlaySource {
 public:
  // Above the interface canvas, whatever order it takes.
  static constexpr int kOrder = 1000;

  explicit AdOverlay(const SandboxAdNetwork& network) : network_(network) {}

  void DrawOverlay(OverlayParts& parts, glm::ivec2 screenPixels) override;
  int OverlayOrder() const override { return kOrder; }

 private:
  void DrawView(ScreenDrawList& list, const SandboxAdView& view, glm::ivec2 screen) const;
  void DrawFullscreen(ScreenDrawList& list, const FullscreenTestAd& ad, glm::ivec2 screen) const;

  // A banner or MREC as last drawn: its text is hundreds of blocks, drawn again only when the
  // view's place, colour or network changes.
  struct DrawnView {
    ScreenRect rect;
    glm::vec4 background{0.0f};
    std::string networkName;
    bool mrec = false;
    ScreenDrawList list;
  };
  DrawnView& Drawn(const SandboxAdView& view, glm::ivec2 screen);

  const SandboxAdNetwork& network_;
  std::map<const SandboxAdView*, DrawnView> drawn_;
  ScreenDrawList fullscreen_;  // drawn again every frame it shows: its countdown runs
};

}  // namespace engine::services
