/*
 * Builds each frame from the scenes, overlays and debug lines, then passes it to the backend's
 * Draw. Debug lines are told that the frame has ended even when building is off.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/ThreadCpuClock.h"
#include "platform/core/Time.h"

namespace engine {

void Renderer::AddOverlay(OverlaySource* source) {
  if (source && std::find(overlays_.begin(), overlays_.end(), source) == overlays_.end()) {
    overlays_.push_back(source);
  }
}

void Renderer::RemoveOverlay(OverlaySource* source) {
  std::erase(overlays_, source);
}

void Renderer::OnRender() {
  if (building_) {
    BuildFrame();
  } else {
    debugLines_.EndFrame(Time::RealTime());
  }
}

void Renderer::BuildFrame() {
  // Sources of equal order keep the order they were added in.
  std::stable_sort(overlays_.begin(), overlays_.end(), [](OverlaySource* a, OverlaySource* b) {
    return a->OverlayOrder() < b->OverlayOrder();
  });
  const double start = ThreadCpuSeconds();
  builder_.Build(frame_, Input::ScreenSize(), overlays_, &debugLines_);
  buildSeconds_ += ThreadCpuSeconds() - start;
  debugLines_.EndFrame(Time::RealTime());

  // Draw receives these counts by reference, so they start afresh each frame. Six triangle indices
  // count as 2 triangles; line draws add none.
  stats_ = RenderStats{};
  for (const RenderPass& pass : frame_.passes) {
    for (const DrawItem& item : pass.items) {
      ++stats_.draws;
      if (item.primitive == Primitive::Triangles) stats_.triangles += item.indexCount / 3;
    }
  }
  Draw(frame_, stats_);
}

}  // namespace engine
