/*
 * Settles by random rolls how simulated ad requests end, and feeds taps and time to the ads on
 * screen. DrawLoad only returns an outcome; waiting out its latency and reporting the result are
 * left to the caller. Frame announces a newly shown full-screen ad, then hands out the taps, then
 * advances the countdown, and Apply turns the ad's answers into listener calls. All rolls come
 * from one generator, so the order of calls decides which roll each one gets.
 */
#include "platform/services/SandboxAdNetwork.h"

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/services/AdLayout.h"

namespace engine::services {

SandboxAdNetwork::SandboxAdNetwork(SandboxAdSettings settings, ServiceScheduler& scheduler,
                                   std::uint32_t seed, bool testing)
    : settings_(std::move(settings)), random_(seed), testing_(testing), scheduler_(scheduler) {}

double SandboxAdNetwork::Unit() {
  // Our own mapping rather than a standard distribution, whose output differs between libraries.
  return static_cast<double>(random_()) / 4294967296.0;
}

SandboxAdNetwork::LoadOutcome SandboxAdNetwork::DrawLoad(AdFormat format) {
  // Always five draws, so changing a rate in ads.json does not reshuffle every later load.
  const double latencyRoll = Unit();
  const double failureRoll = Unit();
  const double fillRoll = Unit();
  const double networkRoll = Unit();
  const double revenueRoll = Unit();

  LoadOutcome outcome;
  outcome.latency = settings_.minLoadLatency +
                    latencyRoll * (settings_.maxLoadLatency - settings_.minLoadLatency);
  // The fill rate applies only to loads that pass the failure roll: with rates 0.05 and 0.9, about
  // 0.95 * 0.9 = 0.855 of loads are filled. Latency is set before this, so a failed load takes
  // time too.
  if (failureRoll < settings_.failureRate) {
    outcome.error = {ad_error::kNetworkError, "The sandbox network request failed"};
  } else if (fillRoll >= settings_.fillRate) {
    outcome.error = {ad_error::kNoFill, "No fill"};
  } else {
    outcome.filled = true;
    const auto& networks = settings_.networks;
    // The roll is below 1, so the index stays below the size: with three networks, 0.99 * 3 = 2.97
    // picks index 2. The list must not be empty.
    outcome.networkName = networks[static_cast<size_t>(networkRoll * networks.size())];
    const RevenueRange& range = settings_.Revenue(format);
    outcome.revenue = range.min + revenueRoll * (range.max - range.min);
  }
  return outcome;
}

bool SandboxAdNetwork::DrawDisplayFailure() {
  // Since a roll is at least 0 and below 1, a rate of 0 never fails and a rate of 1 always does.
  return Unit() < settings_.displayFailureRate;
}

void SandboxAdNetwork::ShowFullscreen(AdFormat format, const std::string& networkName,
                                      FullscreenTestAd::Listener listener) {
  fullscreen_ = std::make_unique<FullscreenTestAd>(
      format, networkName, settings_.ShowSeconds(format), std::move(listener));
}

SandboxAdView& SandboxAdNetwork::AddView() {
  views_.push_back(std::make_unique<SandboxAdView>());
  return *views_.back();
}

void SandboxAdNetwork::Frame() {
  if (fullscreen_ && fullscreen_->TakeFirstFrame() && fullscreen_->Listeners().presented) {
    fullscreen_->Listeners().presented();
  }
  HandleTaps();
  // Checked again because a tap handled just above may have closed the ad.
  if (fullscreen_) Apply(fullscreen_->Advance(Time::UnscaledDeltaTime()));
}

void SandboxAdNetwork::HandleTaps() {
  const glm::ivec2 screen = Input::ScreenSize();
  for (const PointerEvent& event : Input::PointerEvents()) {
    if (event.type != PointerEventType::Up) continue;
    const glm::vec2 position = event.position * Input::ReferenceScale();
    if (fullscreen_) {
      Apply(fullscreen_->Tap(position, screen));
      // A full-screen ad takes the tap, so the views beneath it never see it.
      continue;
    }
    for (const auto& view : views_) {
      const ScreenRect rect =
          AdLayout::AdView(view->sizeDp, view->position, screen, Input::ReferenceScale());
      if (view->visible && view->loaded && view->clicked && rect.Contains(position)) {
        view->clicked();
        break;
      }
    }
  }
}

void SandboxAdNetwork::Apply(FullscreenTestAd::Happening happening) {
  if (!fullscreen_) return;
  FullscreenTestAd::Listener& listener = fullscreen_->Listeners();
  switch (happening) {
    case FullscreenTestAd::Happening::None:
      break;
    case FullscreenTestAd::Happening::Watched:
      if (listener.watched) listener.watched();
      break;
    case FullscreenTestAd::Happening::Click:
      if (listener.clicked) listener.clicked();
      break;
    case FullscreenTestAd::Happening::Close: {
      // Off the screen before anyone hears of it: the handler may show the next ad at once.
      std::unique_ptr<FullscreenTestAd> closing = std::move(fullscreen_);
      // The listener now lives in the local pointer, so the callback survives its own run even
      // when it puts a new ad in fullscreen_.
      if (closing->Listeners().closed) closing->Listeners().closed();
      break;
    }
  }
}

}  // namespace engine::services
