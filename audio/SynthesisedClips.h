#pragma once
// The game's sound effects and music, synthesised at start-up so the repo carries no recorded
// audio. Each clip is registered as a resource under its path, so scenes name them like any other
// clip ("clip": "sounds/slash").

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace flingblade {

class SynthesisedClips {
 public:
  static constexpr const char* kWhoosh = "sounds/whoosh";
  static constexpr const char* kSlash = "sounds/slash";
  static constexpr const char* kThud = "sounds/thud";
  static constexpr const char* kWoodBreak = "sounds/wood_break";
  static constexpr const char* kGlassBreak = "sounds/glass_break";
  static constexpr const char* kWeaponBreak = "sounds/weapon_break";
  static constexpr const char* kExplosion = "sounds/explosion";
  static constexpr const char* kKillDouble = "sounds/kill_double";
  static constexpr const char* kKillTriple = "sounds/kill_triple";
  static constexpr const char* kKillMulti = "sounds/kill_multi";
  static constexpr const char* kKillHead = "sounds/kill_head";
  static constexpr const char* kWin = "sounds/win";
  static constexpr const char* kLose = "sounds/lose";
  static constexpr const char* kButtonClick = "sounds/button_click";
  static constexpr const char* kCoin = "sounds/coin";
  static constexpr const char* kMusic = "music/theme";

  static const std::vector<std::string>& Paths();
  // The clip of one of the paths above, synthesised afresh; nullptr for any other path.
  static std::shared_ptr<engine::AudioClip> Synthesise(const std::string& path);
  // Adds every clip to Resources. The first call makes them: read from the folder of clips
  // baked at build time (a few milliseconds) when one was given and holds them all, otherwise
  // synthesised (about 0.1 s of one core on a desktop, the music loop most of it). Later calls
  // (needed after a Resources::ClearCache, which drops them) add the same clips again.
  static void RegisterAll();
  // Where RegisterAll looks for baked clips; set before its first call.
  static void UseBakedFolder(std::string folder);
  // Writes every clip as folder/<path>.wav (16-bit, what the mixer plays anyway); false with the
  // reason.
  static bool Bake(const std::string& folder, std::string* error);
};

}  // namespace flingblade
