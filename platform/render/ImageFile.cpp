/*
 * Moves images between PNG files and RGBA memory through stb, whose code is compiled privately
 * here. Both directions flip the rows, so an image read and written back keeps its orientation.
 * Failures return false and fill error if the caller passed one.
 */
#include "platform/render/ImageFile.h"

#include <cstring>

// Private copies: another folder compiling stb as well must not clash with these symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool ImageFile::ReadPng(const std::string& file, Image& image, std::string* error) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // Flipped on load: images keep their rows from the bottom up, as GL samples them.
  stbi_set_flip_vertically_on_load(1);
  // The last argument asks for four channels whatever the file holds, so a grey or RGB file also
  // arrives as RGBA; channels only reports the file's own count.
  stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    if (error) *error = "cannot read the image '" + file + "': " + stbi_failure_reason();
    return false;
  }
  // The size is set first because the memcpy below takes its length from the image's own buffer.
  image = Image(width, height);
  std::memcpy(image.rgba.data(), pixels, image.rgba.size());
  stbi_image_free(pixels);
  return true;
}

bool ImageFile::ReadPngSize(const std::string& file, int& width, int& height, std::string* error) {
  int channels = 0;
  // Width and height are meaningful only on success.
  if (!stbi_info(file.c_str(), &width, &height, &channels)) {
    if (error) *error = "cannot read the image '" + file + "': " + stbi_failure_reason();
    return false;
  }
  return true;
}

bool ImageFile::WritePng(const std::string& file, const Image& image, std::string* error) {
  if (image.width <= 0 || image.height <= 0) {
    if (error) *error = "cannot write '" + file + "': the image is empty";
    return false;
  }
  stbi_flip_vertically_on_write(1);
  // The last argument is the row stride in bytes: a 100 pixel wide image has rows of 400.
  if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    if (error) *error = "cannot write the image '" + file + "' (is the folder there and writable?)";
    return false;
  }
  return true;
}

}  // namespace engine
