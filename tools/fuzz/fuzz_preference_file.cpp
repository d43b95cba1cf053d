// The preference store opening any file found in the data folder: it reads what SQLite can make
// of it or sets the file aside, and always ends with a store that saves.
//
// The store is opened through its own path, on a real file (setting a file aside renames it),
// but SQLite's default file system here skips the syncs: a full sync per commit made the
// fuzzer wait on the disk for most of its time, and no input is read any differently for it.

#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace {

int SkipSync(sqlite3_file*, int) {
  return SQLITE_OK;
}

// The default file system's files, with their sync left out. A file keeps every other method
// of its own, so each kind of file the default one opens gets its own copy of the table.
int OpenWithoutSync(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  const int rc = real->xOpen(real, name, file, flags, outFlags);
  if (rc != SQLITE_OK || !file->pMethods) return rc;
  static std::mutex mutex;  // the store's writer thread opens files too
  static std::map<const sqlite3_io_methods*, sqlite3_io_methods> unsynced;
  const std::lock_guard<std::mutex> lock(mutex);
  auto [it, added] = unsynced.try_emplace(file->pMethods, *file->pMethods);
  if (added) it->second.xSync = SkipSync;
  file->pMethods = &it->second;
  return rc;
}

void UseFilesWithoutSync() {
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs copy = *real;
    copy.zName = "unsynced";
    copy.pAppData = real;
    copy.xOpen = OpenWithoutSync;
    copy.pNext = nullptr;
    return copy;
  }();
  sqlite3_vfs_register(&vfs, 1);
}

// The fuzzer's own data folder, gone when the run ends so that runs leave nothing behind.
struct ScratchFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("flingblade-fuzz-prefs-" + std::to_string(getpid()));
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFolder scratch = [] {
    engine::Log::SetConsoleEnabled(false);
    UseFilesWithoutSync();
    return ScratchFolder{};
  }();
  const std::filesystem::path& folder = scratch.path;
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
