/*
 * Holds pixels in one byte array, row after row, and lets a texture put off making them. Until the
 * first read such a texture has only its size; Realise then runs the stored function once and
 * keeps the result.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

Image::Image(int w, int h, glm::u8vec4 fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  const size_t pixels = static_cast<size_t>(width) * height;
  // resize already zeroes the bytes, which is the transparent fill.
  if (fill == glm::u8vec4(0)) {
    rgba.resize(pixels * 4);
    return;
  }
  rgba.resize(pixels * 4);
  if (pixels == 0) return;
  // One pixel, then copies of what is filled so far: the interface's sheets are megabytes,
  // filled at start-up.
  std::uint8_t* out = rgba.data();
  std::memcpy(out, &fill, 4);
  // The filled part doubles each pass and min trims the last copy: 12 bytes take a copy of 4, then
  // 4 more rather than 8.
  for (size_t filled = 4; filled < rgba.size(); filled *= 2) {
    std::memcpy(out + filled, out, std::min(filled, rgba.size() - filled));
  }
}

glm::u8vec4 Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 colour) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  rgba[i] = colour.r;
  rgba[i + 1] = colour.g;
  rgba[i + 2] = colour.b;
  rgba[i + 3] = colour.a;
}

Texture::Texture(int width, int height, std::function<Image()> make, bool smooth)
    : make_(std::move(make)), smooth_(smooth) {
  image_.width = std::max(width, 0);
  image_.height = std::max(height, 0);
}

void Texture::Realise() const {
  const int width = image_.width, height = image_.height;
  // Emptying make_ before the call marks the pixels as made, so a read from inside the function
  // cannot start it again.
  Image made = std::exchange(make_, nullptr)();
  // Width and Height may have been read already, so a result of another size must not replace the
  // promised one.
  if (made.width != width || made.height != height ||
      made.rgba.size() != static_cast<size_t>(width) * height * 4) {
    made = Image(width, height);
  }
  image_ = std::move(made);
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white =
      std::make_shared<Texture>(Image(1, 1, {255, 255, 255, 255}), false);
  return white;
}

}  // namespace engine
