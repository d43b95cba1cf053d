/*
 * Two recorders store what the controllers send, and the helpers around them make the records
 * usable in test assertions: operator== compares them, and PrintTo writes them into failure
 * messages. Analytics events go in and out under a mutex, and readers get a copy. The attribution
 * recorder has no lock and exposes its lists directly, so it suits calls from one thread only.
 */
#pragma once
// Analytics and attribution services that keep what they are sent, with the parameter types, so a
// test can tell the text "005" from the integer 5. Analytics may be called from a worker thread.

#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"

namespace engine::services {

// Comparing two variants also compares which alternative they hold, so the text "5" never equals
// the integer 5.
inline bool operator==(const AnalyticsParameter& a, const AnalyticsParameter& b) {
  return a.name == b.name && a.value == b.value;
}

// GoogleTest finds PrintTo through the namespace of its argument, so this has to stay in
// engine::services.
inline void PrintTo(const AnalyticsParameter& parameter, std::ostream* out) {
  *out << parameter.name << "=";
  std::visit(
      [out](const auto& value) {
        using V = std::decay_t<decltype(value)>;
        // Whatever is neither text nor double is labelled an integer, so a new kind of value would
        // need its own branch.
        if constexpr (std::is_same_v<V, std::string>) {
          *out << "text \"" << value << "\"";
        } else if constexpr (std::is_same_v<V, double>) {
          *out << "double " << value;
        } else {
          *out << "integer " << value;
        }
      },
      parameter.value);
}

}  // namespace engine::services

namespace flingblade::testing {

using engine::services::AnalyticsParameter;
using engine::services::AttributionValues;

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  // Compares the parameters as a list: the same ones in another order are not equal.
  bool operator==(const AnalyticsEvent&) const = default;
};

inline void PrintTo(const AnalyticsEvent& event, std::ostream* out) {
  *out << event.name << " {";
  for (const auto& parameter : event.parameters) {
    engine::services::PrintTo(parameter, out);
    *out << "; ";
  }
  *out << "}";
}

class RecordingAnalytics : public engine::services::Analytics {
 public:
  // Set it before the controllers are created, as the check answers with the value held at that
  // time.
  engine::services::DependencyStatus status = engine::services::DependencyStatus::Available;

  // Answers on a thread of its own, as the real service does, and waits for it: the answer has
  // been handled when the call returns.
  void CheckAndFixDependencies(
      std::function<void(engine::services::DependencyStatus)> onDone) override {
    // The thread borrows onDone by reference, which is valid only because join waits for it before
    // the call returns. A caller must not hold a lock that the callback needs, or both would wait
    // forever.
    std::thread([this, &onDone] {
      if (onDone) onDone(status);
    }).join();
  }
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters = {}) override {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back({name, parameters});
  }

  // Returns a copy, so a test can walk through it without the lock while other threads go on
  // logging.
  std::vector<AnalyticsEvent> Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<AnalyticsEvent> events_;
};

struct AttributionEvent {
  std::string name;
  AttributionValues values;
  bool operator==(const AttributionEvent&) const = default;
};

inline void PrintTo(const AttributionEvent& event, std::ostream* out) {
  *out << event.name << " {";
  // The quotes keep an empty value visible in the message.
  for (const auto& [key, value] : event.values) *out << key << "=\"" << value << "\"; ";
  *out << "}";
}

class RecordingAttribution : public engine::services::Attribution {
 public:
  bool adRevenueStarted = false;
  std::vector<AttributionEvent> events;
  std::vector<engine::services::AdRevenueRecord> revenues;

  void SendEvent(const std::string& name, const AttributionValues& values) override {
    events.push_back({name, values});
  }
  void StartAdRevenue() override { adRevenueStarted = true; }
  // Records the revenue whether or not StartAdRevenue was called; a test that cares about the
  // order has to check adRevenueStarted.
  void LogAdRevenue(const engine::services::AdRevenueRecord& record) override {
    revenues.push_back(record);
  }
};

}  // namespace flingblade::testing
