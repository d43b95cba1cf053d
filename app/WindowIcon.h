#pragma once
// The window's icon, drawn here: a steel blade across a night-blue disc, with a golden grip, as
// on the splash screen.

#include <cstdint>
#include <vector>

namespace flingblade {

// side x side RGBA pixels, top row first.
std::vector<std::uint8_t> DrawWindowIcon(int side);

}  // namespace flingblade
