// Both saved records read from any text: whatever the store holds, reading ends with values of
// the record's own kinds, and a text that lost content says so.

#include <cstddef>
#include <cstdint>
#include <string>

#include "flow/GameData.h"
#include "flow/GameStats.h"
#include "flow/RecordReader.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  flingblade::RecordReader dataReader("gamedata", text);
  flingblade::GameData record = flingblade::GameData::Fresh(3, 2);
  record.ReadFrom(dataReader);
  // What is read must write back as a record that reads again without loss.
  flingblade::RecordReader again("gamedata", record.ToJson());
  flingblade::GameData copy = flingblade::GameData::Fresh(0, 0);
  copy.ReadFrom(again);
  if (again.LostContent() || copy.ToJson() != record.ToJson()) __builtin_trap();

  flingblade::RecordReader statsReader("gamestats", text);
  flingblade::GameStats stats;
  stats.ReadFrom(statsReader);
  return 0;
}
