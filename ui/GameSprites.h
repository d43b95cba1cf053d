#pragma once
// The sprites the game's screens are drawn with, made by code once per process and registered as
// resources "ui/game/<name>"; and the icons of the icon font the screens use, made once so that
// templates can name them as "ui/icons/<name>".
//
//   panel, button       white rounded rectangles (nine-sliced) to tint
//   shadow              a soft dark blur around a rounded rectangle, for drop shadows
//   gloss               a white highlight fading down from the top, laid over a button
//   vignette            white at the edges, clear in the middle: the boss warning's red flash
//   coin                a gold coin in its own colours
//   switch-on/off       a settings switch: green with the knob right, grey with it left
//   needle              a two-ended needle, pointing up and down
//   disc                a plain circle for radially filled dial and wheel pieces
//   enemy-down          the enemy counter's mark of a killed enemy, at its native size
//   boss-hit            the enemy counter's mark of a hit on the boss, at its native size

#include <string>
#include <vector>

namespace flingblade {

class GameSprites {
 public:
  static void Register();
  static const std::vector<std::string>& IconNames();
};

}  // namespace flingblade
