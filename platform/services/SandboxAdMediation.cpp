/*
 * Plays an ad service on top of a simulated network. A full-screen ad moves through a slot per
 * format and ad unit, from Idle to Loading, Ready, Showing and back to Idle; banners and MRECs
 * live in view slots that reload themselves on a timer. Load results are drawn from network_ and
 * arrive later through its scheduler, and a shown ad reports through a listener. Loads are refused
 * until Initialize has completed. Event handlers may call back into this class, so slots are
 * updated and ad details copied before an event goes out.
 */
#include "platform/services/SandboxAdMediation.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace engine::services {

namespace {

constexpr glm::vec2 kBannerDp{320.0f, 50.0f};
constexpr float kAdaptiveBannerHeightDp = 60.0f;
constexpr glm::vec2 kMRecDp{300.0f, 250.0f};
constexpr double kMRecExpandedSeconds = 1.0;  // the desktop has no landing page to stay on

}  // namespace

void SandboxAdMediation::Initialize() {
  Trace::Write("ad_request", {{"service", "mediation"}, {"request", "initialize"}});
  // A repeated call is traced but starts nothing.
  if (initializing_ || initialized_) return;
  if (sdkKey_.empty()) {
    Log::Error(
        "Ad mediation: Initialize needs the SDK key from the ad settings first; no ad "
        "will load this run");
    return;
  }
  initializing_ = true;
  network_.Scheduler().AfterGameSeconds(network_.Settings().initSeconds, [this] {
    // Set before the event, so that a handler of sdkInitialized can load at once.
    initialized_ = true;
    Trace::Write("ad_callback", {{"service", "mediation"},
                                 {"callback", "sdk_initialized"},
                                 {"country", network_.Settings().countryCode}});
    sdkInitialized.Invoke(Configuration());
  });
}

AdSdkConfiguration SandboxAdMediation::Configuration() const {
  return {network_.Settings().countryCode};
}

// The checks that Load and LoadView share; nothing returned means the load may go ahead. The first
// reason that applies wins, so test mode is reported even before initialisation or for an empty ad
// unit.
std::optional<AdError> SandboxAdMediation::LoadRefusal(AdFormat format,
                                                       const std::string& adUnit) const {
  if (network_.Testing()) return AdError{ad_error::kTestMode, "Test mode: no ad is loaded"};
  if (!initialized_) {
    return AdError{ad_error::kNotInitialized,
                   "The ad service is not initialised yet; load after sdkInitialized"};
  }
  if (adUnit.empty()) {
    return AdError{ad_error::kInvalidAdUnit, std::string("No ad unit identifier is set for the ") +
                                                 AdFormatName(format) +
                                                 " ad; check the ad settings"};
  }
  return std::nullopt;
}

void SandboxAdMediation::Load(AdFormat format, const std::string& adUnit) {
  TraceRequest(format, "load");
  if (!IsFullscreen(format)) {
    Log::Error("Ad mediation: Load is for full-screen ads; a {} ad loads when it is created",
               AdFormatName(format));
    return;
  }
  const Key key{format, adUnit};
  FullscreenSlot& slot = fullscreen_[key];
  // Loading, Ready and Showing all turn a further load away without a callback, so a slot holds at
  // most one ad.
  if (slot.state != SlotState::Idle) return;
  if (const auto refusal = LoadRefusal(format, adUnit)) {
    // Answered at the next frame, so loadFailed does not run inside the caller's Load. The slot is
    // still Idle and can be loaded again.
    network_.Scheduler().NextFrame([this, key, error = *refusal] {
      TraceCallback(key.first, "load_failed", nullptr, &error);
      Events(key.first).loadFailed.Invoke(key.second, error);
    });
    return;
  }
  slot.state = SlotState::Loading;
  // Drawn at the call and delivered after its latency, so the draws follow the order of the
  // requests and not that of the arrivals.
  const SandboxAdNetwork::LoadOutcome outcome = network_.DrawLoad(format);
  network_.Scheduler().AfterGameSeconds(outcome.latency, [this, key, outcome] {
    // The task carries the key and looks the slot up again, so it keeps no reference into the map
    // while it waits.
    FullscreenSlot& slot = fullscreen_[key];
    if (!outcome.filled) {
      // Idle before the event goes out; otherwise a handler that loads again at once would be
      // turned away.
      slot.state = SlotState::Idle;
      TraceCallback(key.first, "load_failed", nullptr, &outcome.error);
      Events(key.first).loadFailed.Invoke(key.second, outcome.error);
      return;
    }
    slot.state = SlotState::Ready;
    // The placement stays empty until Show names one.
    slot.ad = AdInfo{key.second, key.first, outcome.networkName, "", outcome.revenue};
    const AdInfo info = slot.ad;  // a handler may show it and change the slot
    TraceCallback(key.first, "loaded", &info);
    Events(key.first).loaded.Invoke(key.second, info);
  });
}

bool SandboxAdMediation::IsReady(AdFormat format, const std::string& adUnit) const {
  // find, unlike the index operator, does not create a slot for an ad unit that was merely asked
  // about.
  const auto found = fullscreen_.find({format, adUnit});
  return found != fullscreen_.end() && found->second.state == SlotState::Ready;
}

void SandboxAdMediation::Show(AdFormat format, const std::string& adUnit,
                              const std::string& placement) {
  TraceRequest(format, "show", placement);
  if (!IsFullscreen(format)) {
    Log::Error("Ad mediation: Show is for full-screen ads; show a {} ad with ShowAdView",
               AdFormatName(format));
    return;
  }
  const Key key{format, adUnit};
  FullscreenSlot& slot = fullscreen_[key];
  // The slot is left as it is, so a load in progress goes on. With no ad to describe, the event
  // carries an empty network name and zero revenue.
  if (slot.state != SlotState::Ready) {
    PostDisplayFailed(key,
                      {ad_error::kNotReady, std::string("No ") + AdFormatName(format) +
                                                " ad is loaded; wait for its loaded callback"},
                      AdInfo{adUnit, format, "", placement, 0});
    return;
  }
  // A copy, so that a failed attempt does not leave its placement in the slot's ad.
  AdInfo attempted = slot.ad;
  attempted.placement = placement;
  // Tested before the failure draw: the ad stays Ready, can be shown once the screen is free, and
  // no draw is spent on it.
  if (network_.FullscreenBusy()) {
    PostDisplayFailed(key, {ad_error::kAlreadyShowing, "Another full-screen ad is on screen"},
                      attempted);
    return;
  }
  if (network_.DrawDisplayFailure()) {
    slot.state = SlotState::Idle;  // the served ad is spent, as after a real display failure
    PostDisplayFailed(key, {ad_error::kDisplayFailed, "The sandbox could not display the ad"},
                      attempted);
    return;
  }
  ShowFullscreen(key, slot, placement);
}

// Marks the slot as showing and ties the test ad's listener to this service's events. The handlers
// hold info by value, so they all report the same ad, network and placement whatever the slot
// holds later.
void SandboxAdMediation::ShowFullscreen(const Key& key, FullscreenSlot& slot,
                                        const std::string& placement) {
  slot.state = SlotState::Showing;
  slot.ad.placement = placement;
  const AdInfo info = slot.ad;
  const AdFormat format = key.first;
  FullscreenTestAd::Listener listener;
  // Revenue is paid on display, right after displayed, so a rewarded ad that is closed early has
  // paid as well.
  listener.presented = [this, info] {
    TraceCallback(info.format, "displayed", &info);
    Events(info.format).displayed.Invoke(info.adUnitIdentifier, info);
    TraceCallback(info.format, "revenue_paid", &info);
    Events(info.format).revenuePaid.Invoke(info.adUnitIdentifier, info);
  };
  listener.clicked = [this, info] {
    Log::Info("Sandbox ads: the advertiser's page would open now");
    TraceCallback(info.format, "clicked", &info);
    Events(info.format).clicked.Invoke(info.adUnitIdentifier, info);
  };
  // For the other full-screen formats watched stays an empty function.
  if (format == AdFormat::Rewarded) {
    listener.watched = [this, info] {
      const AdReward reward{"reward", 1};
      TraceCallback(info.format, "reward_received", &info);
      Events(info.format).rewardReceived.Invoke(info.adUnitIdentifier, reward, info);
    };
  }
  listener.closed = [this, key, info] {
    // Set before hidden goes out, since a handler often loads the next ad there and Load drops the
    // call unless the slot is Idle.
    fullscreen_[key].state = SlotState::Idle;
    TraceCallback(info.format, "hidden", &info);
    Events(info.format).hidden.Invoke(info.adUnitIdentifier, info);
  };
  network_.ShowFullscreen(format, info.networkName, std::move(listener));
}

// Reports a failed Show at the next frame, outside the caller's Show. The arguments are copied
// into the task because the caller's temporaries are gone by then.
void SandboxAdMediation::PostDisplayFailed(const Key& key, const AdError& error,
                                           const AdInfo& info) {
  network_.Scheduler().NextFrame([this, key, error, info] {
    TraceCallback(key.first, "display_failed", &info, &error);
    Events(key.first).displayFailed.Invoke(key.second, error, info);
  });
}

void SandboxAdMediation::CreateAdView(AdFormat format, const std::string& adUnit,
                                      AdViewPosition position) {
  TraceRequest(format, "create");
  if (format != AdFormat::Banner && format != AdFormat::MRec) {
    Log::Error("Ad mediation: CreateAdView is for banners and MRECs; a {} ad is loaded with Load",
               AdFormatName(format));
    return;
  }
  const Key key{format, adUnit};
  // try_emplace leaves an existing slot alone, so creating the same view again only moves it: no
  // reload, and its visibility stays.
  auto [found, created] = views_.try_emplace(key);
  ViewSlot& slot = found->second;
  if (!created) {
    Log::Warning("Ad mediation: the {} ad view exists already; only its position changes",
                 AdFormatName(format));
    slot.view->position = position;
    return;
  }
  // The slot keeps the address of the network's view, so that view has to stay in place for as
  // long as the slot is used.
  slot.view = &network_.AddView();
  slot.view->format = format;
  slot.view->position = position;
  slot.view->sizeDp = format == AdFormat::MRec ? kMRecDp : kBannerDp;
  slot.view->clicked = [this, key] { ViewClicked(key); };
  LoadView(key);
}

// Starts a load and makes it the view's current one. Raising the generation retires older work:
// once it is 3, a result or timer that carries 2 returns without doing anything.
void SandboxAdMediation::LoadView(const Key& key) {
  ViewSlot& slot = views_.at(key);
  const std::uint64_t generation = ++slot.generation;
  // A refused load ends without a refresh timer, unlike one that found no ad.
  if (const auto refusal = LoadRefusal(key.first, key.second)) {
    network_.Scheduler().NextFrame([this, key, error = *refusal] {
      TraceCallback(key.first, "load_failed", nullptr, &error);
      Events(key.first).loadFailed.Invoke(key.second, error);
    });
    return;
  }
  const SandboxAdNetwork::LoadOutcome outcome = network_.DrawLoad(key.first);
  network_.Scheduler().AfterGameSeconds(outcome.latency, [this, key, generation, outcome] {
    ViewSlot& slot = views_.at(key);
    if (slot.generation != generation) return;
    if (!outcome.filled) {
      TraceCallback(key.first, "load_failed", nullptr, &outcome.error);
      Events(key.first).loadFailed.Invoke(key.second, outcome.error);
      // Also the retry after a load without an ad.
      ScheduleRefresh(key, generation);
      return;
    }
    slot.ad = AdInfo{key.second, key.first, outcome.networkName, "", outcome.revenue};
    // A new ad has not been paid for yet; PayView sets the flag again.
    slot.paid = false;
    slot.view->loaded = true;
    slot.view->networkName = outcome.networkName;
    const AdInfo info = slot.ad;
    TraceCallback(key.first, "loaded", &info);
    Events(key.first).loaded.Invoke(key.second, info);
    // Visibility is read after the event because a loaded handler may show or hide the view. If it
    // called ShowAdView, the ad is paid already and the paid flag stops a second payment.
    if (views_.at(key).view->visible) PayView(key);
    ScheduleRefresh(key, generation);
  });
}

void SandboxAdMediation::ScheduleRefresh(const Key& key, std::uint64_t generation) {
  // Counts real seconds, while the latency of a load counts game seconds.
  network_.Scheduler().AfterRealSeconds(network_.Settings().viewRefreshSeconds,
                                        [this, key, generation] {
                                          const ViewSlot& slot = views_.at(key);
                                          if (slot.generation != generation) return;
                                          // A hidden view waits; one that never loaded retries.
                                          if (slot.view->visible || !slot.view->loaded) {
                                            LoadView(key);
                                          } else {
                                            // Keeps the generation and looks again a full interval
                                            // later, so a view shown in between keeps its ad until
                                            // that check.
                                            ScheduleRefresh(key, generation);
                                          }
                                        });
}

// Pays for the view's ad once it is both loaded and visible. Loading and showing can come in
// either order and both call this; the paid flag lets an ad pay once, even when its view is hidden
// and shown again.
void SandboxAdMediation::PayView(const Key& key) {
  ViewSlot& slot = views_.at(key);
  if (slot.paid || !slot.view->loaded) return;
  slot.paid = true;
  const AdInfo info = slot.ad;
  TraceCallback(key.first, "revenue_paid", &info);
  Events(key.first).revenuePaid.Invoke(key.second, info);
}

void SandboxAdMediation::ViewClicked(const Key& key) {
  // Copied because collapsed follows later, when a refresh may have put another ad in the slot;
  // expanded and collapsed must name the same one.
  const AdInfo info = views_.at(key).ad;
  Log::Info("Sandbox ads: the advertiser's page would open now");
  TraceCallback(key.first, "clicked", &info);
  Events(key.first).clicked.Invoke(key.second, info);
  if (key.first != AdFormat::MRec) return;
  TraceCallback(key.first, "expanded", &info);
  Events(key.first).expanded.Invoke(key.second, info);
  network_.Scheduler().AfterRealSeconds(kMRecExpandedSeconds, [this, key, info] {
    TraceCallback(key.first, "collapsed", &info);
    Events(key.first).collapsed.Invoke(key.second, info);
  });
}

// Looks a view up without creating it. When there is none it logs an error naming the calling
// request and returns null, which callers test before they go on.
SandboxAdMediation::ViewSlot* SandboxAdMediation::FindView(AdFormat format,
                                                           const std::string& adUnit,
                                                           const char* request) {
  const auto found = views_.find({format, adUnit});
  if (found != views_.end()) return &found->second;
  Log::Error("Ad mediation: {} of a {} ad view that was never created; call CreateAdView first",
             request, AdFormatName(format));
  return nullptr;
}

void SandboxAdMediation::ShowAdView(AdFormat format, const std::string& adUnit) {
  TraceRequest(format, "show");
  ViewSlot* slot = FindView(format, adUnit, "ShowAdView");
  if (!slot) return;
  // Set before the payment: if the ad has not arrived yet, PayView does nothing and the load pays
  // on arrival because the view is visible.
  slot->view->visible = true;
  PayView({format, adUnit});
}

void SandboxAdMediation::HideAdView(AdFormat format, const std::string& adUnit) {
  TraceRequest(format, "hide");
  if (ViewSlot* slot = FindView(format, adUnit, "HideAdView")) slot->view->visible = false;
}

void SandboxAdMediation::SetBannerWidth(const std::string& adUnit, float widthDp) {
  ViewSlot* slot = FindView(AdFormat::Banner, adUnit, "SetBannerWidth");
  if (!slot) return;
  // Zero and negative widths are refused and the old width stays.
  if (widthDp <= 0) {
    Log::Error("Ad mediation: a banner width must be above 0 dp, not {}; it stays {}", widthDp,
               slot->view->sizeDp.x);
    return;
  }
  slot->view->sizeDp.x = widthDp;
}

void SandboxAdMediation::SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                                 const std::string& value) {
  ViewSlot* slot = FindView(AdFormat::Banner, adUnit, "SetBannerExtraParameter");
  if (!slot) return;
  if (key != "adaptive_banner") {
    Log::Warning("Ad mediation: the sandbox does not know the banner parameter \"{}\"; ignored",
                 key);
    return;
  }
  // Only the exact text "true" selects the 60 dp height; any other value, such as "True", goes
  // back to 50 dp. The width is not touched.
  slot->view->sizeDp.y = value == "true" ? kAdaptiveBannerHeightDp : kBannerDp.y;
}

void SandboxAdMediation::SetBannerBackgroundColour(const std::string& adUnit, glm::vec4 colour) {
  if (ViewSlot* slot = FindView(AdFormat::Banner, adUnit, "SetBannerBackgroundColour")) {
    slot->view->background = colour;
  }
}

void SandboxAdMediation::TraceRequest(AdFormat format, const char* request,
                                      const std::string& placement) const {
  nlohmann::json fields = {
      {"service", "mediation"}, {"format", AdFormatName(format)}, {"request", request}};
  if (!placement.empty()) fields["placement"] = placement;
  Trace::Write("ad_request", std::move(fields));
}

// info and error each add their own fields when given: load_failed has only the error,
// display_failed has both, and loaded has only the ad.
void SandboxAdMediation::TraceCallback(AdFormat format, const char* callback, const AdInfo* info,
                                       const AdError* error) const {
  nlohmann::json fields = {
      {"service", "mediation"}, {"format", AdFormatName(format)}, {"callback", callback}};
  if (info) {
    fields["network"] = info->networkName;
    fields["placement"] = info->placement;
    fields["revenue"] = info->revenue;
  }
  if (error) {
    fields["code"] = error->code;
    fields["error"] = error->message;
  }
  Trace::Write("ad_callback", std::move(fields));
}

}  // namespace engine::services
