#pragma once
// The identity of this very executable: the linker's build id. Physics repeats its results only
// on the same binary, so a recording names the build that made it and a replay by another says
// so.

#include <string>

namespace flingblade {

// Hexadecimal; "unknown" when the executable carries no build id.
std::string BuildId();

}  // namespace flingblade
