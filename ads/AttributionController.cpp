/*
 * Turns the game's events into name and value pairs and hands them to the attribution service
 * through one helper. Events do not depend on Start having run, because the helper looks the
 * service up on each call.
 */
#include "ads/AttributionController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/services/Attribution.h"

namespace flingblade {

namespace {

using engine::services::Attribution;
using engine::services::AttributionValues;

constexpr const char* kCurrencyKey = "af_currency";
constexpr const char* kCurrency = "USD";

void Send(const std::string& eventName, const AttributionValues& values) {
  // Without a service the event is dropped silently; Start has the one error message, so the log
  // is not filled by every event.
  if (Attribution* service = Attribution::Current()) service->SendEvent(eventName, values);
}

}  // namespace

void AttributionController::Register() {
  engine::ComponentRegistry::Instance().Register<AttributionController>("AttributionController");
}

void AttributionController::Start() {
  if (Instance() != this) return;  // a duplicate, already on its way out
  Attribution* service = Attribution::Current();
  if (!service) {
    engine::Log::Error(
        "Attribution: no attribution service is installed; attribution events and "
        "ad-revenue records are dropped this run");
    return;
  }
  service->StartAdRevenue();
}

void AttributionController::LogEvent(const std::string& eventName) {
  Send(eventName, {{kCurrencyKey, kCurrency}});
}

void AttributionController::LogCustomEvent(const std::string& eventName,
                                           const std::string& paramName, const std::string& value) {
  // For example, paramName "level" with value "7" sends two pairs: level = 7 and af_currency =
  // USD.
  Send(eventName, {{paramName, value}, {kCurrencyKey, kCurrency}});
}

}  // namespace flingblade
