#pragma once
// The kill announcer's pictures, drawn by code and added to Resources as sprites:
//   player/kill/double, player/kill/triple, player/kill/multi, player/kill/headshot
// Bold slanted captions with a warm gradient, a thick dark outline and a drop shadow over a
// torn banner; the head shot's is red with a crosshair. Without the caption font (DejaVu Sans
// Bold, fonts-dejavu-core) they are not made, with an error in the log.

#include <memory>
#include <string>

#include "platform/render/Sprite.h"

namespace flingblade {

class KillPictures {
 public:
  static constexpr const char* kDouble = "player/kill/double";
  static constexpr const char* kTriple = "player/kill/triple";
  static constexpr const char* kMulti = "player/kill/multi";
  static constexpr const char* kHeadshot = "player/kill/headshot";

  // The picture baked at build time under the caption, else painted here.
  static std::shared_ptr<engine::Sprite> Draw(const std::string& caption, bool headshot);
  static void Register();
  // Makes all four now (the picture bake runs this).
  static void DrawAll();

 private:
  static engine::Image Paint(const std::string& caption, bool headshot);
};

}  // namespace flingblade
