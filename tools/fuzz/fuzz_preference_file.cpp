// The preference store opening any file found in the data folder: it reads what SQLite can make
// of it or sets the file aside, and always ends with a store that saves.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    engine::Log::SetConsoleEnabled(false);
    return std::filesystem::temp_directory_path() /
           ("flingblade-fuzz-prefs-" + std::to_string(getpid()));
  }();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "prefs.sqlite3", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!engine::PreferenceStore::Open(folder.string())) __builtin_trap();
  engine::PreferenceStore::GetInt("AppOpenCount");
  engine::PreferenceStore::GetString("org.flingblade.game.gamedata");
  engine::PreferenceStore::SetInt("AppOpenCount", 1);
  if (!engine::PreferenceStore::Flush()) __builtin_trap();
  engine::PreferenceStore::Close();
  return 0;
}
