/*
 * Makes a sprite that covers a whole texture, with the default pivot and scale; a null texture
 * leaves its rect empty.
 */
#include "platform/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  if (texture) {
    sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->Width()),
                    static_cast<float>(texture->Height())};
  }
  // Moved last, because the rect above still reads the texture's size.
  sprite->texture = std::move(texture);
  return sprite;
}

}  // namespace engine
