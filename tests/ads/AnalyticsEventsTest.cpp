// The exact names, parameters and number formats of every analytics and attribution event.

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdRevenueReport.h"
#include "flow/LevelNumberText.h"
#include "tests/ads/AdsFixture.h"

namespace flingblade::testing {
namespace {

using Integer = std::int64_t;

// Calls the analytics and attribution controllers, or sends them a callback of the mediation
// double, and compares everything the recording sinks received with a full expected list. SetUp
// brings the controllers to the initialised state and then empties both sinks, because starting up
// may send events of its own. A test therefore sees what its own call caused, and an event too
// many fails it just as a missing one does.
class EventsTest : public AdsFixture {
 public:
  void SetUp() override {
    InstallDesktopServices();
    UseFakeMediation();
    UseRecordingSinks();
    CreateControllers();
    Frames(1);
    mediation_.CompleteInitialization();
    analytics_.Clear();
    attribution_.events.clear();
  }
};

struct LevelTextCase {
  int level;
  const char* text;
};

// Needs no engine or services, so it does not build on the fixture.
class LevelTextTest : public ::testing::TestWithParam<LevelTextCase> {};

TEST_P(LevelTextTest, WritesAtLeastThreeDigits) {
  EXPECT_EQ(LevelNumberText(GetParam().level), GetParam().text);
}

// The sign does not count towards the three digits, so -7 becomes "-007", and longer numbers are
// not cut. INT_MIN is included because its positive counterpart does not fit an int, so code that
// simply negates the number would overflow.
INSTANTIATE_TEST_SUITE_P(Numbers, LevelTextTest,
                         ::testing::Values(LevelTextCase{7, "007"}, LevelTextCase{42, "042"},
                                           LevelTextCase{100, "100"}, LevelTextCase{1234, "1234"},
                                           LevelTextCase{0, "000"}, LevelTextCase{-7, "-007"},
                                           LevelTextCase{INT_MIN, "-2147483648"}));

struct AnalyticsCase {
  const char* name;
  std::function<void(AnalyticsController&)> call;
  // All events the call must send, in order.
  std::vector<AnalyticsEvent> events;
};

class AnalyticsCallTest : public EventsTest, public ::testing::WithParamInterface<AnalyticsCase> {};

TEST_P(AnalyticsCallTest, SendsTheEventsOfTheCatalogue) {
  GetParam().call(*analyticsController_);
  EXPECT_EQ(analytics_.Events(), GetParam().events);
}

// Levels are sent as padded text, counts and times as 64-bit integers. LogLevelComplete(5, 63, 4)
// sends 63 in both events, while the 4 appears in neither. LogLevelFail(3, 41, 2) splits its
// numbers: the 2 goes into level_fail as failcount, the 41 into fail_level_003 as timeplayed.
// LogLevelSkip(12, 30, 3) carries the level in the event name alone.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, AnalyticsCallTest,
    ::testing::Values(
        AnalyticsCase{"LevelStart",
                      [](AnalyticsController& a) { a.LogLevelStart(7); },
                      {{"level_start", {{"level", "007"}}}}},
        AnalyticsCase{"LevelComplete",
                      [](AnalyticsController& a) { a.LogLevelComplete(5, 63, 4); },
                      {{"level_complete", {{"level", "005"}, {"timeplayed", Integer{63}}}},
                       {"complete_level_005", {{"level", "005"}, {"timeplayed", Integer{63}}}}}},
        AnalyticsCase{"LevelCompleteOfLevel1000",
                      [](AnalyticsController& a) { a.LogLevelComplete(1000, 9, 0); },
                      {{"level_complete", {{"level", "1000"}, {"timeplayed", Integer{9}}}},
                       {"complete_level_1000", {{"level", "1000"}, {"timeplayed", Integer{9}}}}}},
        AnalyticsCase{"LevelFail",
                      [](AnalyticsController& a) { a.LogLevelFail(3, 41, 2); },
                      {{"level_fail", {{"level", "003"}, {"failcount", Integer{2}}}},
                       {"fail_level_003", {{"level", "003"}, {"timeplayed", Integer{41}}}}}},
        AnalyticsCase{"LevelSkip",
                      [](AnalyticsController& a) { a.LogLevelSkip(12, 30, 3); },
                      {{"skip_012", {{"playtime", Integer{30}}, {"attempts", Integer{3}}}}}},
        AnalyticsCase{"Unlock",
                      [](AnalyticsController& a) { a.LogUnlock("unlock_skin_", 8); },
                      {{"unlock_skin_008", {}}}},
        AnalyticsCase{"CheckpointWithEmptyParameter",
                      [](AnalyticsController& a) {
                        // The empty name and value are still sent as one parameter and not
                        // dropped.
                        a.LogCustomEvent("checkpoint_" + LevelNumberText(1), "", "");
                      },
                      {{"checkpoint_001", {{"", ""}}}}},
        AnalyticsCase{"EarnCurrency",
                      [](AnalyticsController& a) { a.LogEarnCurrency("cash", 150, "xwatchads"); },
                      {{"earn_virtual_currency",
                        {{"virtual_currency_name", "cash"},
                         {"value", Integer{150}},
                         {"source", "xwatchads"}}}}},
        AnalyticsCase{"SpendCurrency",
                      [](AnalyticsController& a) { a.LogSpendCurrency("cash", 500, "Katana"); },
                      {{"spend_virtual_currency",
                        {{"virtual_currency_name", "cash"},
                         {"value", Integer{500}},
                         {"item_name", "Katana"}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsTest, AttributionEventsAllCarryTheCurrency) {
  attributionController_->LogEvent("af_inters_displayed");
  // The currency is added beside the caller's own value and does not replace it.
  attributionController_->LogCustomEvent("af_level_achieved", "af_level", LevelNumberText(4));
  EXPECT_EQ(attribution_.events,
            (std::vector<AttributionEvent>{
                {"af_inters_displayed", {{"af_currency", "USD"}}},
                {"af_level_achieved", {{"af_level", "004"}, {"af_currency", "USD"}}}}));
  // SetUp empties the event list but leaves this flag, so it still shows what happened when the
  // controller started.
  EXPECT_TRUE(attribution_.adRevenueStarted) << "started with the controller";
}

// One callback of the mediation service and what it sends.
struct AdEventCase {
  const char* name;
  std::function<void(FakeAdMediation&)> callback;
  std::vector<AnalyticsEvent> analytics;
  // Names are enough here, because the test gives each of them the same currency value before
  // comparing.
  std::vector<std::string> attribution;
};

class AdEventTest : public EventsTest, public ::testing::WithParamInterface<AdEventCase> {};

// Fills in the placement alone, the one part of the ad that the expected events of these cases
// carry.
AdInfo Placed(const char* placement) {
  AdInfo ad;
  ad.placement = placement;
  return ad;
}

TEST_P(AdEventTest, SendsTheEventsOfEachAdCallback) {
  GetParam().callback(mediation_);
  EXPECT_EQ(analytics_.Events(), GetParam().analytics);
  // Stays empty when the case names no attribution event, and the comparison then demands that
  // none was sent.
  std::vector<AttributionEvent> attribution;
  for (const std::string& name : GetParam().attribution) {
    attribution.push_back({name, {{"af_currency", "USD"}}});
  }
  EXPECT_EQ(attribution_.events, attribution);
}

// The two sinks do not mirror each other. A loaded rewarded ad is reported to attribution alone, a
// click, a failed load or an earned reward to analytics alone. A failed interstitial load puts its
// error text where the other interstitial events put the placement.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, AdEventTest,
    ::testing::Values(
        AdEventCase{"InterLoaded",
                    [](FakeAdMediation& m) { m.Loaded(AdFormat::Interstitial, Placed("end")); },
                    {{"ad_inter_load", {{"placement", "end"}}}},
                    {"af_inters_successfullyloaded"}},
        AdEventCase{"InterLoadFailed",
                    [](FakeAdMediation& m) { m.LoadFailed(AdFormat::Interstitial, "No fill"); },
                    {{"ad_inter_fail", {{"placement", "No fill"}}}},
                    {}},
        AdEventCase{"InterDisplayed",
                    [](FakeAdMediation& m) { m.Displayed(AdFormat::Interstitial, Placed("end")); },
                    {{"ad_inter_show", {{"placement", "end"}}}},
                    {"af_inters_displayed"}},
        AdEventCase{"InterClicked",
                    [](FakeAdMediation& m) {
                      // Raised with an empty ad unit, so the placement in the event must come from
                      // the ad information.
                      m.Events(AdFormat::Interstitial).clicked.Invoke("", Placed("end"));
                    },
                    {{"ad_inter_click", {{"placement", "end"}}}},
                    {}},
        AdEventCase{"RewardLoaded",
                    [](FakeAdMediation& m) { m.Loaded(AdFormat::Rewarded, Placed("shop")); },
                    {},
                    {"af_rewarded_successfullyloaded"}},
        AdEventCase{"RewardLoadFailed",
                    [](FakeAdMediation& m) { m.LoadFailed(AdFormat::Rewarded, "Timeout"); },
                    {{"ad_reward_failed", {{"errormsg", "Timeout"}}}},
                    {}},
        AdEventCase{"RewardDisplayed",
                    [](FakeAdMediation& m) { m.Displayed(AdFormat::Rewarded, Placed("shop")); },
                    {{"ad_reward_show", {{"placement", "shop"}}}},
                    {"af_rewarded_displayed"}},
        AdEventCase{"RewardClicked",
                    [](FakeAdMediation& m) {
                      m.Events(AdFormat::Rewarded).clicked.Invoke("", Placed("shop"));
                    },
                    {{"ad_reward_click", {{"placement", "shop"}}}},
                    {}},
        AdEventCase{"RewardReceived",
                    [](FakeAdMediation& m) { m.Rewarded(Placed("shop")); },
                    {{"ad_reward_complete", {{"placement", "shop"}}}},
                    {}},
        AdEventCase{"MrecLoaded",
                    [](FakeAdMediation& m) { m.Loaded(AdFormat::MRec, Placed("result")); },
                    {{"ad_mrec_load", {{"placement", "result"}}}},
                    {"af_mrec_successfullyloaded"}},
        AdEventCase{"MrecExpanded",
                    [](FakeAdMediation& m) {
                      // An expanded MREC is what counts as shown, in both sinks.
                      m.Events(AdFormat::MRec).expanded.Invoke("", Placed("result"));
                    },
                    {{"ad_mrec_show", {{"placement", "result"}}}},
                    {"af_mrec_displayed"}},
        AdEventCase{"MrecClickedAndCollapsed",
                    [](FakeAdMediation& m) {
                      // Both callbacks share one case because neither may send anything.
                      m.Events(AdFormat::MRec).clicked.Invoke("", Placed("result"));
                      m.Events(AdFormat::MRec).collapsed.Invoke("", Placed("result"));
                    },
                    {},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The revenue report of a paid impression, under a culture.
struct RevenueCase {
  const char* name;
  // Decides how the revenue is written as text for attribution; the number sent to analytics must
  // not change with it.
  const char* culture;
  AdFormat format;
  double revenue;
  const char* valueText;
};

class RevenueTest : public EventsTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueTest, ReportsSevenParametersToAnalyticsAndTheRevenueToAttribution) {
  // Set after the controllers have started, so the report must look the culture up when it is
  // made. The culture is global, and the fixture's destructor sets the invariant one again.
  engine::services::Culture::SetCurrent(engine::services::Culture::FromName(GetParam().culture));
  AdInfo ad;
  ad.adUnitIdentifier = "unit-7";
  ad.format = GetParam().format;
  ad.networkName = "Sandbox Video";
  ad.placement = "end";
  ad.revenue = GetParam().revenue;
  mediation_.Events(GetParam().format).revenuePaid.Invoke(ad.adUnitIdentifier, ad);

  const std::string format = engine::services::AdFormatName(GetParam().format);
  // The country is "DE" under all the cultures tested, en-US and fr-FR included, so it must not be
  // derived from the culture. The value stays a number here.
  const std::vector<AnalyticsParameter> parameters = {
      {"ad_platform", std::string(kAdMediationPlatform)},
      {"ad_source", "Sandbox Video"},
      {"ad_unit_name", "unit-7"},
      {"ad_format", format},
      {"currency", "USD"},
      {"country", "DE"},
      {"value", GetParam().revenue}};
  // The same seven parameters go out twice, under two event names and in this order.
  EXPECT_EQ(analytics_.Events(), (std::vector<AnalyticsEvent>{{"ad_impression", parameters},
                                                              {"ad_impression_abi", parameters}}));

  // Ends the test unless there is exactly one record, since the next line reads the first.
  ASSERT_EQ(attribution_.revenues.size(), 1u);
  const engine::services::AdRevenueRecord& record = attribution_.revenues[0];
  EXPECT_EQ(record.networkName, "Sandbox Video");
  EXPECT_EQ(record.mediationNetwork, kAdMediationPlatform);
  EXPECT_EQ(record.revenue, GetParam().revenue);
  EXPECT_EQ(record.currency, "USD");
  // Here the revenue is text in the current culture, unlike the number in the record itself. Also,
  // ad_platform takes the vendor constant, whereas the analytics event takes the platform
  // constant, so the two must not be merged.
  EXPECT_EQ(record.extra, (AttributionValues{{"ad_platform", kAdMediationVendor},
                                             {"ad_source", "Sandbox Video"},
                                             {"ad_unit_name", "unit-7"},
                                             {"ad_format", format},
                                             {"placement", "end"},
                                             {"value", GetParam().valueText},
                                             {"currency", "USD"}}));
}

// The text must be the shortest that reads back as the same double. 0.1 + 0.2 is not the double
// nearest to 0.3, so "0,3" would lose the difference and 17 digits are needed, while 2.0 needs no
// decimals and is written as "2".
INSTANTIATE_TEST_SUITE_P(
    Cultures, RevenueTest,
    ::testing::Values(RevenueCase{"CommaCulture", "de-DE", AdFormat::Interstitial, 0.0125,
                                  "0,0125"},
                      RevenueCase{"PointCulture", "en-US", AdFormat::Rewarded, 0.0125, "0.0125"},
                      RevenueCase{"ShortestTextThatReadsBack", "fr-FR", AdFormat::Banner, 0.1 + 0.2,
                                  "0,30000000000000004"},
                      RevenueCase{"WholeDollars", "de-DE", AdFormat::MRec, 2.0, "2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flingblade::testing
