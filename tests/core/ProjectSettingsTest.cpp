// The project settings' fixed step: a wrong kind or an absurd value is named and the project's
// step is used instead.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"

namespace engine {
namespace {

// Loads a table of settings texts into the global ProjectSettings and checks the step it then
// reports, along with the errors logged on the way. An empty object quietly gives 0.015, while a
// string, array, null, tiny, huge or negative value gives 0.015 and one error that names the
// field.
TEST(ProjectSettingsTest, AFixedStepOfTheWrongKindOrOutOfRangeFallsBackWithAnError) {
  struct Case {
    const char* text;
    float step;
    bool error;
  };
  const Case cases[] = {
      {R"({})", 0.015f, false},
      {R"({"fixedTimestep": 0.02})", 0.02f, false},
      {R"({"fixedTimestep": "0.02"})", 0.015f, true},
      {R"({"fixedTimestep": [0.02]})", 0.015f, true},
      {R"({"fixedTimestep": null})", 0.015f, true},
      {R"({"fixedTimestep": 1e-9})", 0.015f, true},
      {R"({"fixedTimestep": 1e30})", 0.015f, true},
      {R"({"fixedTimestep": -0.015})", 0.015f, true},
  };
  // The settings outlive this test, so the JSON held now is loaded again at the end.
  const nlohmann::json kept = ProjectSettings::Json();
  std::vector<std::string> errors;
  Log::SetListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  for (const Case& c : cases) {
    errors.clear();
    ProjectSettings::LoadFromJson(nlohmann::json::parse(c.text));
    EXPECT_EQ(ProjectSettings::FixedTimestep(), c.step) << c.text;
    ASSERT_EQ(errors.size(), c.error ? 1u : 0u) << c.text;
    if (c.error) {
      EXPECT_NE(errors[0].find("fixedTimestep"), std::string::npos) << errors[0];
    }
  }
  // The listener refers to the local errors vector, which is gone once the test returns.
  Log::SetListener(nullptr);
  ProjectSettings::LoadFromJson(kept);
}

}  // namespace
}  // namespace engine
