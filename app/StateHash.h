#pragma once
// A fingerprint of the game's state at the end of a frame: the clocks, the time scale and every
// scene object's name, activity and local pose, bit for bit. A recording carries it every so many
// frames, so a replay that has gone elsewhere is caught at the next one instead of silently
// playing another game. Sounds are left out: which voice a mixer still plays depends on the
// sound device, not on the game.

#include <cstdint>
#include <string>

#include "platform/core/Engine.h"

namespace flingblade {

std::uint64_t StateHash(engine::Engine& engine);
// Sixteen lower-case hexadecimal digits.
std::string StateHashText(std::uint64_t hash);

}  // namespace flingblade
