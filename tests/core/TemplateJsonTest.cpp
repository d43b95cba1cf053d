// The quick reader of template JSON: what it reads must be exactly what the general parser
// makes of the same text, down to the kind of each number and the bits of each double, and
// what it cannot read it must leave to the general parser.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/TemplateJson.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Equal values of equal kinds; nlohmann's own == takes 1, 1u and 1.0 for one another.
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& where = "") {
  if (a.type() != b.type()) {
    return ::testing::AssertionFailure() << where << ": " << a.type_name() << " " << a.dump()
                                         << " against " << b.type_name() << " " << b.dump();
  }
  if (a.is_number_float()) {
    if (std::bit_cast<std::uint64_t>(a.get<double>()) !=
        std::bit_cast<std::uint64_t>(b.get<double>())) {
      return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
    }
  } else if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": sizes";
    for (size_t i = 0; i < a.size(); ++i) {
      if (auto same = Same(a[i], b[i], where + "[" + std::to_string(i) + "]"); !same) return same;
    }
  } else if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": sizes";
    for (auto it = a.begin(), other = b.begin(); it != a.end(); ++it, ++other) {
      if (it.key() != other.key()) {
        return ::testing::AssertionFailure()
               << where << ": key " << it.key() << " against " << other.key();
      }
      if (auto same = Same(it.value(), other.value(), where + "." + it.key()); !same) return same;
    }
  } else if (a != b) {
    return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
  }
  return ::testing::AssertionSuccess();
}

TEST(TemplateJsonTest, ReadsTheCommonFormAsTheGeneralParserDoes) {
  const char* texts[] = {
      R"({"name": "A", "children": [{}, [], [[1, 2], {"x": null}]], "on": true, "off": false})",
      R"( {"b": 1, "a": 2, "b": 3} )",  // a key twice: the last value stays
      R"(["tab\tline\nquote\" slash\/ back\\ \b\f\r", ""])",
      R"([0, -0, 7, -7, 123456789012345678, -12345678901234567, 0.0, -0.0, 1.5, -2.25e-3])",
      R"([1E+2, 1e2, 2.5E-2, 0.1, 0.30000000000000004, 3.4028234663852886e38, 4.9e-324])",
      R"([1.7976931348623157e308, 2.2250738585072014e-308, 6.02214076e23, 1e0, 9007199254740993.0])",
      " \r\n\t[ 1 ,\t2\n]\r\n ",
  };
  for (const char* text : texts) {
    Json quick;
    ASSERT_TRUE(ReadCommonJson(text, quick)) << text;
    EXPECT_TRUE(Same(quick, Json::parse(text))) << text;
  }
}

TEST(TemplateJsonTest, LeavesAllElseToTheGeneralParser) {
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "[";
  for (int i = 0; i < 300; ++i) deep += "]";
  const std::string texts[] = {// read well by the general parser
                               R"(["\u00e9"])", "[\"\xc3\xa9\"]", "\xef\xbb\xbf{}",
                               "[1234567890123456789]", "[-1234567890123456789]", "[1e-400]", deep,
                               // mistakes, which the general parser words
                               "", "   ", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "{} x", "[01]",
                               "[1.]", "[.5]", "[-]", "[1e]", "[+1]", "[tru]", "[nul]",
                               "[\"a\tb\"]", "[\"open]", "[\"\\x\"]", "[1e999]", "{1: 2}",
                               std::string("[1]\0", 4)};
  for (const std::string& text : texts) {
    Json quick;
    EXPECT_FALSE(ReadCommonJson(text, quick)) << text;
  }
}

TEST(TemplateJsonTest, ReadsEveryAssetOfTheGameAsTheGeneralParserDoes) {
  const std::filesystem::path assets = std::filesystem::path(FLINGBLADE_SOURCE_DIR) / "assets";
  int read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json quick;
    // The templates are all of the common form; another file left to the general parser is fine.
    const bool template_ = entry.path().string().find("/scenes/") != std::string::npos ||
                           entry.path().string().find("/prefabs/") != std::string::npos ||
                           entry.path().string().find("/StageLevel/") != std::string::npos;
    if (!ReadCommonJson(text.str(), quick)) {
      EXPECT_FALSE(template_) << entry.path().filename() << " is left to the general parser";
      continue;
    }
    EXPECT_TRUE(Same(quick, Json::parse(text.str()), entry.path().filename().string()));
    ++read;
  }
  EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace engine
