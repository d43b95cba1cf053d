#pragma once
// PNG files to and from images (rows bottom-up, as textures and screenshots keep them).

#include <string>

#include "platform/render/Texture.h"

namespace engine {

class ImageFile {
 public:
  // False with the reason in error when the file is missing or not an image.
  static bool ReadPng(const std::string& file, Image& image, std::string* error);
  // The size from the file's header alone, without decoding it; false with the reason.
  static bool ReadPngSize(const std::string& file, int& width, int& height, std::string* error);
  static bool WritePng(const std::string& file, const Image& image, std::string* error);
};

}  // namespace engine
