// Pictures baked at build time: what a maker gets back from the file is what it drew, and a
// missing or damaged file leaves every maker drawing as before.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/render/BakedPictures.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

Image Coverage(int width, int height) {
  Image image(width, height, {255, 255, 255, 0});
  for (int x = 0; x < width; ++x) image.SetPixel(x, 0, {255, 255, 255, std::uint8_t(x * 40)});
  return image;
}

Image Coloured() {
  Image image(2, 3, {10, 20, 30, 255});
  image.SetPixel(1, 2, {200, 100, 0, 128});
  return image;
}

class BakedPicturesTest : public ::testing::Test {
 protected:
  ~BakedPicturesTest() override { BakedPictures::Drop(); }
  std::string File(const char* name) const {
    return (std::filesystem::path(folder.Path()) / name).string();
  }
  testing::TempDir folder;
};

TEST_F(BakedPicturesTest, APictureComesBackFromTheFileAsItWasDrawn) {
  BakedPictures::StartRecording();
  BakedPictures::Make("coverage", [] { return Coverage(5, 4); });
  BakedPictures::Make("coloured", [] { return Coloured(); });
  std::string error;
  ASSERT_TRUE(BakedPictures::Write(File("pictures.baked"), &error)) << error;

  ASSERT_TRUE(BakedPictures::Use(File("pictures.baked"), &error)) << error;
  const auto undrawn = [] {
    ADD_FAILURE() << "a baked picture was drawn again";
    return Image();
  };
  for (const auto& [key, expected] :
       {std::pair<const char*, Image>{"coverage", Coverage(5, 4)}, {"coloured", Coloured()}}) {
    const Image baked = BakedPictures::Make(key, undrawn);
    EXPECT_EQ(baked.width, expected.width) << key;
    EXPECT_EQ(baked.height, expected.height) << key;
    EXPECT_EQ(baked.rgba, expected.rgba) << key;
  }
  // A key the file does not hold is drawn.
  EXPECT_EQ(BakedPictures::Make("other", [] { return Coloured(); }).rgba, Coloured().rgba);
}

TEST_F(BakedPicturesTest, AMissingOrDamagedFileLeavesTheMakersDrawing) {
  BakedPictures::StartRecording();
  BakedPictures::Make("coverage", [] { return Coverage(5, 4); });
  ASSERT_TRUE(BakedPictures::Write(File("good.baked"), nullptr));
  std::ifstream in(File("good.baked"), std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The width (before the height, the channel count and 5 x 4 coverage bytes) made 16,000:
  // pixels far past the file's end.
  std::string huge = good;
  const std::int32_t wide = 16000;
  std::memcpy(huge.data() + good.size() - 20 - 1 - 4 - 4, &wide, sizeof(wide));

  struct Case {
    const char* name;
    std::string bytes;  // none: the file is not there
    const char* message;
  };
  const Case cases[] = {
      {"absent.baked", {}, "no baked pictures"},
      {"empty.baked", "\n", "damaged"},
      {"other.baked", "PNG" + good.substr(3), "damaged"},
      {"cut.baked", good.substr(0, good.size() - 7), "damaged"},
      {"huge.baked", huge, "damaged"},
  };
  for (const Case& c : cases) {
    if (!c.bytes.empty()) std::ofstream(File(c.name), std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_FALSE(BakedPictures::Use(File(c.name), &error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    bool drawn = false;
    BakedPictures::Make("coverage", [&] {
      drawn = true;
      return Coverage(5, 4);
    });
    EXPECT_TRUE(drawn) << c.name;
  }
}

}  // namespace
}  // namespace engine
