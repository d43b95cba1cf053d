#pragma once
// A quick reader for the JSON of templates. Every game process reads the scenes and prefabs it
// uses, some 150 KB of them, and the general parser spends most of the load on its lexer: this
// one reads the common form of the files (objects, arrays, ASCII text with the short escapes,
// plain numbers, true, false, null) into the very same values. Whatever else it meets (a \u
// escape, text beyond ASCII, a number at the edge of its range, nesting deeper than it goes, a
// mistake) it leaves to the general parser, which also words the errors.

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// True with the value in out when the text is all of the common form; false (out unspecified)
// when the general parser must read it.
bool ReadCommonJson(std::string_view text, nlohmann::json& out);

}  // namespace engine
