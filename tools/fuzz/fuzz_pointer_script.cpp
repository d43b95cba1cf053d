// Pointer scripts from any text: either an error naming the line, or events whose frames never go
// back and whose positions are finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<flingblade::ScriptedPointer> script;
  std::string error;
  if (!flingblade::ReadInputScript(in, "fuzz.jsonl", script, error)) {
    if (error.rfind("fuzz.jsonl:", 0) != 0) __builtin_trap();
    return 0;
  }
  long long last = 1;
  for (const flingblade::ScriptedPointer& pointer : script) {
    if (pointer.frame < last || !std::isfinite(pointer.event.position.x) ||
        !std::isfinite(pointer.event.position.y)) {
      __builtin_trap();
    }
    last = pointer.frame;
  }
  return 0;
}
