// The command line: every option reaches the options, and every wrong one is a usage error.

#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace flingblade {
namespace {

// Takes its own copy of the arguments so it can put a program name first, as in main's argv. No
// null follows the last entry, so the count alone marks the end. In these tests an exitCode of -1
// means the options were accepted.
ParseResult Parse(std::vector<const char*> args, Options& options) {
  args.insert(args.begin(), "game");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), options);
}

// Scene and size differ from the defaults pinned in the next test, so an option accepted but not
// stored fails here.
TEST(CommandLineTest, ReadsEveryOption) {
  Options o;
  ParseResult r = Parse(
      {"--headless", "--frames", "120",       "--seconds", "2.5",      "--scene", "Game",
       "--level",    "7",        "--testing", "--seed",    "42",       "--size",  "720x1280",
       "--data-dir", "d",        "--trace",   "t.jsonl",   "--record", "r.jsonl", "--screenshot",
       "s.png"},
      o);
  ASSERT_EQ(r.exitCode, -1) << r.message;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.scene, "Game");
  EXPECT_EQ(o.level, 7);
  EXPECT_TRUE(o.testing);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.size, glm::ivec2(720, 1280));
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.trace, "t.jsonl");
  EXPECT_EQ(o.record, "r.jsonl");
  EXPECT_EQ(o.screenshot, "s.png");
  Options built;
  ASSERT_EQ(Parse({"--headless", "--build-frames"}, built).exitCode, -1);
  EXPECT_TRUE(built.buildFrames);
}

TEST(CommandLineTest, DefaultsAreTheSplashSceneAtReferenceSize) {
  Options o;
  ASSERT_EQ(Parse({}, o).exitCode, -1);
  EXPECT_EQ(o.scene, "Splash");
  EXPECT_EQ(o.size, glm::ivec2(1080, 1920));
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.frames.has_value());
}

TEST(CommandLineTest, WrongOptionsAndValuesAreUsageErrors) {
  // Besides unknown options and missing values, these cover text that a lenient number parser
  // would let through: 1080x19a starts with valid digits, nan and inf are valid floating-point
  // spellings, and the twenty nines exceed 64 bits.
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},
      {"--frames", "many"},
      {"--frames", "-3"},
      {"--seconds", "0"},
      {"--size", "1080"},
      {"--size", "10x10"},
      {"--size", "1080x19a"},
      {"--level", "0"},
      {"--input", "absent"},
      {"--scene"},
      {"--seed", "x"},
      {"stray"},
      {"--seconds", "nan"},
      {"--seconds", "inf"},
      {"--seconds", "-1"},
      {"--frames", "99999999999999999999"},
      {"--frames", "1e3"},
      {"--frames", "0"},
  };
  for (const auto& args : cases) {
    Options o;
    ParseResult r = Parse(args, o);
    // A case may hold the option alone, as --scene does, so args[1] is read only when it exists.
    EXPECT_EQ(r.exitCode, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_NE(r.message.find("Usage"), std::string::npos) << args[0];
  }
  Options o;
  // Help also ends the run, but as a success: 0, neither -1 nor the 2 of a usage error.
  EXPECT_EQ(Parse({"--help"}, o).exitCode, 0);
}

}  // namespace
}  // namespace flingblade
