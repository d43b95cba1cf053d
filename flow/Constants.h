#pragma once
// The game's fixed texts and names.

#include <array>
#include <string>

namespace flingblade {

struct Constants {
  static constexpr float EPSILON = 0.00001f;
  static inline const std::string AppName = "";
  // The app's package identifier; it prefixes the two save keys.
  static inline const std::string PackageName = "org.flingblade.game";
  static inline const std::string FacebookPageURL = "";
  static inline const std::string AppURL = "PC Build";
  static inline const std::string StoreURL = "PC Build";
  static inline const std::string SharingContent =
      "I got [score] score in this awesome " + AppName + " game! Who can beat me?";
  static inline const std::array<std::string, 4> RateUsContent = {
      "Give us your valuable feedback to improve the game?",
      "Like " + AppName + "? \nRate it please!",
      "Your precious rating is important to " + AppName + ". \nRate now?",
      "Enjoying the game? \nTell others how cool you play it!"};

  struct Tag {
    static inline const std::string MainCharacter = "MainCharacter";
    static inline const std::string BadGuy = "BadGuy";
    static inline const std::string Trap = "Trap";
    static inline const std::string Obstacle = "Obstacle";
    static inline const std::string Loot = "Loot";
    static inline const std::string GrabItem = "GrabItem";
  };
  struct Layer {
    static inline const std::string Obstacle = "Obstacle";
    static inline const std::string DisabledGround = "DisabledGround";
    static inline const std::string PathPoint = "PathPoint";
  };
};

}  // namespace flingblade
