#pragma once
// Level numbers as analytics and attribution write them, in event names and text parameters: at
// least three digits, zero-padded on the left (7 gives "007", 1234 gives "1234").

#include <string>

namespace flingblade {

std::string LevelNumberText(int level);

}  // namespace flingblade
