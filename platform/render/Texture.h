#pragma once
// An RGBA8 image with a CPU copy that is always kept: generated and sliced content exists
// nowhere else, and a phone may lose the GL context in the background. The GL backend uploads
// it on first use and again whenever its version changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the bottom up, 4 bytes a pixel

  Image() = default;
  Image(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0});
  glm::u8vec4 Pixel(int x, int y) const;
  void SetPixel(int x, int y, glm::u8vec4 colour);
};

class Texture {
 public:
  explicit Texture(Image image, bool smooth = true) : image_(std::move(image)), smooth_(smooth) {}
  // A texture of a known size whose pixels are made when they are first read (a file decoded
  // when something draws it: a headless run that draws nothing never decodes it). make() must
  // return an image of that size; one that does not is replaced by a transparent one.
  Texture(int width, int height, std::function<Image()> make, bool smooth = true);

  const Image& Pixels() const {
    if (make_) Realise();
    return image_;
  }
  // Edit the pixels, then call Changed so the GPU copy is refreshed.
  Image& MutablePixels() {
    if (make_) Realise();
    return image_;
  }
  void Changed() { ++version_; }

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  // Whether the pixels have been made (always, but for a texture whose pixels come later).
  bool Realised() const { return !make_; }
  bool Smooth() const { return smooth_; }
  std::uint64_t Version() const { return version_; }

  // A 1 x 1 white texture shared by untextured draws.
  static const std::shared_ptr<Texture>& White();

 private:
  void Realise() const;

  // Until the pixels are made, image_ holds the size with no pixels.
  mutable Image image_;
  mutable std::function<Image()> make_;
  bool smooth_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
