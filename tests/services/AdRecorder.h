/*
 * Turns the events of five ad formats into one list that tests can compare. The constructor
 * subscribes to each format's events, and each callback appends an entry stamped with the current
 * frame. Tests then read the names in order, look up one entry, or clear the list between phases.
 */
#pragma once
// Every callback of the ad mediation service, in the order they arrive, with the frame of each.

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/services/AdMediation.h"

namespace engine::services {

// Fields that a callback does not carry keep their defaults: a "loaded" entry has a default error,
// a "load_failed" entry a default info.
struct AdCallback {
  AdFormat format;
  std::string name;
  std::string adUnit;
  AdInfo info;
  AdError error;
  long long frame = 0;
};

class AdRecorder {
 public:
  // The subscriptions hold this object's address and are not removed here, so the recorder must
  // stay in place while events can still arrive.
  explicit AdRecorder(AdMediation& ads) {
    for (AdFormat format : {AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial,
                            AdFormat::Rewarded, AdFormat::AppOpen}) {
      AdFormatEvents& events = ads.Events(format);
      Info(format, events.loaded, "loaded");
      Info(format, events.displayed, "displayed");
      Info(format, events.clicked, "clicked");
      Info(format, events.hidden, "hidden");
      Info(format, events.revenuePaid, "revenue_paid");
      Info(format, events.expanded, "expanded");
      Info(format, events.collapsed, "collapsed");
      events.loadFailed.Subscribe([this, format](const std::string& unit, const AdError& error) {
        calls.push_back({format, "load_failed", unit, {}, error, Time::FrameCount()});
      });
      events.displayFailed.Subscribe(
          [this, format](const std::string& unit, const AdError& error, const AdInfo& info) {
            calls.push_back({format, "display_failed", unit, info, error, Time::FrameCount()});
          });
      // The reward itself is not kept, just the fact that it came.
      events.rewardReceived.Subscribe(
          [this, format](const std::string& unit, const AdReward&, const AdInfo& info) {
            calls.push_back({format, "reward_received", unit, info, {}, Time::FrameCount()});
          });
    }
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.name);
    return names;
  }
  // Returns the first match or null. The pointer goes into calls, so a later callback or a clear
  // can invalidate it.
  const AdCallback* Find(const std::string& name) const {
    for (const auto& call : calls) {
      if (call.name == name) return &call;
    }
    return nullptr;
  }

  std::vector<AdCallback> calls;

 private:
  void Info(AdFormat format, ServiceEvent<const std::string&, const AdInfo&>& event,
            const char* name) {
    event.Subscribe([this, format, name](const std::string& unit, const AdInfo& info) {
      calls.push_back({format, name, unit, info, {}, Time::FrameCount()});
    });
  }
};

}  // namespace engine::services
