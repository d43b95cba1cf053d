// Pointer scripts: a good one reads in order, and every bad line is refused with its line number.

#include <gtest/gtest.h>

#include <sstream>

#include "app/InputScript.h"

namespace flingblade {
namespace {

// The blank line after the first event is skipped, and two events on frame 3 are allowed and keep
// their order in the file. Coordinates may be negative, fractional or in exponent form: 1e3 reads
// as 1000.
TEST(InputScriptTest, ReadsEveryEventInFrameOrder) {
  std::istringstream in(
      "{\"frame\": 3, \"type\": \"down\", \"x\": 540, \"y\": 700}\n\n"
      "{\"frame\": 3, \"type\": \"drag\", \"x\": -20.5, \"y\": 1e3}\n"
      "{\"frame\": 9, \"type\": \"up\", \"x\": 0, \"y\": 0}\n");
  std::vector<ScriptedPointer> script;
  std::string error;
  ASSERT_TRUE(ReadInputScript(in, "s.jsonl", script, error)) << error;
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[1].frame, 3);
  EXPECT_EQ(script[1].event.type, engine::PointerEventType::Drag);
  EXPECT_EQ(script[1].event.position, glm::vec2(-20.5f, 1000.0f));
  EXPECT_EQ(script[2].event.type, engine::PointerEventType::Up);
}

TEST(InputScriptTest, ABadLineIsRefusedWithItsNumber) {
  struct Case {
    const char* line;
    const char* expected;
  };
  // 1e39 is past the largest float, about 3.4e38, while 2e6 fits one easily and is still refused,
  // so coordinates have a tighter limit than their type. 18446744073709551615 is the largest
  // unsigned 64-bit number. 2e999 is past a double and \xff is not UTF-8, so those two lines
  // already fail as JSON.
  const Case cases[] = {
      {R"({"frame": 2, "type": 7, "x": 1, "y": 2})", "\"type\" must be"},
      {R"({"frame": 2, "type": ["down"], "x": 1, "y": 2})", "\"type\" must be"},
      {R"({"frame": 2, "type": "press", "x": 1, "y": 2})", "\"type\" must be"},
      {R"({"frame": 2, "type": "down", "x": 1e39, "y": 2})", "\"x\" and \"y\" must be numbers"},
      {R"({"frame": 2, "type": "down", "x": 1, "y": -1e300})", "\"x\" and \"y\" must be numbers"},
      {R"({"frame": 2, "type": "down", "x": 1, "y": 2e6})", "\"x\" and \"y\" must be numbers"},
      {R"({"frame": 2, "type": "down", "x": "1", "y": 2})", "\"x\" and \"y\" must be numbers"},
      {R"({"frame": 18446744073709551615, "type": "down", "x": 1, "y": 2})", "\"frame\" must be"},
      {R"({"frame": 0, "type": "down", "x": 1, "y": 2})", "\"frame\" must be"},
      {R"({"frame": 1, "type": "down", "x": 1, "y": 2})", "frames must not go backwards"},
      {R"({"frame": 2, "type": "down", "x": 1, "y": 2e999})", "not a JSON object"},
      {"{\"frame\": 2, \"type\": \"do\xffwn\", \"x\": 1, \"y\": 2}", "not a JSON object"},
  };
  for (const Case& c : cases) {
    // A valid line on frame 2 goes first. It puts the bad line at number 2 and gives the case on
    // frame 1 something to go backwards from.
    std::istringstream in(std::string(R"({"frame": 2, "type": "down", "x": 1, "y": 2})") + "\n" +
                          c.line + "\n");
    std::vector<ScriptedPointer> script;
    std::string error;
    EXPECT_FALSE(ReadInputScript(in, "s.jsonl", script, error)) << c.line;
    // rfind from position 0 can only match at the very start, so the message has to begin with
    // file and line.
    EXPECT_EQ(error.rfind("s.jsonl:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.line << " -> " << error;
  }
}

}  // namespace
}  // namespace flingblade
