/*
 * Turns the argument list into Options, or into an exit status with a message. The parsing library
 * writes most values straight into the caller's Options, with validators refusing bad text first.
 * The size is held as text and converted after the parse, because it fills two numbers and a flag.
 * Each failure ends in status 2 with the usage text, so the caller only has to look at the result.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>

#include <CLI/CLI.hpp>

namespace flingblade {

namespace {

// "1080x1920" with both sides between 64 and 16384 pixels.
std::string CheckSize(const std::string& text, glm::ivec2& size) {
  // For "1080x1920" the x is at index 4: the first four characters give the width and the rest the
  // height.
  const size_t x = text.find('x');
  if (x == std::string::npos) return "expected WIDTHxHEIGHT, such as 1080x1920";
  try {
    size_t used = 0;
    const int w = std::stoi(text.substr(0, x), &used);
    // stoi stops quietly at the first character it cannot use, so the count is compared:
    // "108px1920" reads 108 from three characters, not four, and is refused.
    if (used != x) return "expected WIDTHxHEIGHT, such as 1080x1920";
    const std::string rest = text.substr(x + 1);
    const int h = std::stoi(rest, &used);
    if (used != rest.size()) return "expected WIDTHxHEIGHT, such as 1080x1920";
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return "each side must be 64 to 16384 pixels";
    // Written only after both sides pass, so a refused text leaves the default size in place.
    size = {w, h};
  } catch (const std::exception&) {
    // stoi throws on an empty side, as in "1080x", and on a number too large for int; both end
    // here.
    return "expected WIDTHxHEIGHT, such as 1080x1920";
  }
  return {};
}

// Limits far beyond any run (about 500 years at 60 frames a second), so that a typing slip is an
// error rather than a run that never stops.
constexpr long long kMostFrames = 1'000'000'000'000;
// About 317 years.
constexpr double kMostSeconds = 1e10;

// The text itself is checked: a number past the type's range must not be taken as its limit.
std::function<std::string(std::string&)> WholeNumberWithin(long long least, long long most) {
  return [least, most](std::string& text) -> std::string {
    const std::string wanted =
        "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12abc" parses as 12 without an error but stops early, while a number
    // past long long reports an error.
    if (error != std::errc() || end != text.data() + text.size()) return wanted;
    // An empty string tells the validator's caller that the text is accepted; anything else is the
    // complaint.
    return value < least || value > most ? wanted : std::string();
  };
}

std::function<std::string(std::string&)> SecondsWithin(double most) {
  return [most](std::string& text) -> std::string {
    const std::string wanted =
        "a number of seconds above 0, at most " + CLI::detail::to_string(most);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return wanted;
    // Written so that NaN fails too.
    return value > 0 && value <= most ? std::string() : wanted;
  };
}

}  // namespace

// Use options only when the result's exitCode is -1: after an error some fields may already hold
// values from the command line.
ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options) {
  CLI::App app{"Fling Blade: touch to slow time, drag to aim, release to fling the blade.", "game"};
  app.add_option("--data-dir", options.dataDir,
                 "folder of the preference store and the service logs");
  app.add_option("--assets-dir", options.assetsDir, "folder of the game's assets");
  app.add_flag("--headless", options.headless,
               "no window and no sound device; virtual clocks, as fast as the machine runs");
  app.add_flag("--build-frames", options.buildFrames,
               "headless: build every frame's draws as a window does (to measure that work), "
               "though none is drawn");
  app.add_option("--frames", options.frames, "stop after N frames")
      ->check(CLI::Validator(WholeNumberWithin(1, kMostFrames), "FRAMES"));
  app.add_option("--seconds", options.seconds,
                 "stop after S seconds (real time; virtual when headless)")
      ->check(CLI::Validator(SecondsWithin(kMostSeconds), "SECONDS"));
  app.add_option("--scene", options.scene, "first scene")->capture_default_str();
  app.add_option("--level", options.level, "play level N first")->check(CLI::Range(1, 1000000));
  app.add_flag("--testing", options.testing, "the game's test switch: no ads load");
  app.add_option("--seed", options.seed, "seed of every random choice of the run");
  std::string size;
  app.add_option("--size", size,
                 "screen size in pixels, WIDTHxHEIGHT (headless default 1080x1920; a window "
                 "defaults to the largest 9:16 portrait size that fits the display)");
  app.add_option("--input", options.input,
                 "pointer script or recording to play, one JSON object a line")
      ->check(CLI::ExistingFile);
  app.add_option("--record", options.record,
                 "write a recording of the run, which --input replays exactly");
  app.add_option("--monkey", options.monkey,
                 "random touches over every screen from this seed, until --frames or --seconds");
  app.add_option("--trace", options.trace, "write the run as JSON lines");
  app.add_option("--screenshot", options.screenshot, "write the last frame as a PNG");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // The help request is itself a kind of ParseError, so it has to be caught first, or --help
    // would exit with status 2.
    return {0, app.help()};
  } catch (const CLI::ParseError& e) {
    return {2, std::string("game: ") + e.what() + "\n" + app.help()};
  }
  if (!size.empty()) {
    const std::string error = CheckSize(size, options.size);
    if (!error.empty()) return {2, "game: --size " + size + ": " + error + "\n" + app.help()};
    // Tells the window a size was asked for; otherwise it fits itself to the display and the
    // default only serves headless runs.
    options.sizeGiven = true;
  }
  if (options.scene.empty()) return {2, "game: --scene: a scene name is required\n" + app.help()};
  return {};
}

}  // namespace flingblade
