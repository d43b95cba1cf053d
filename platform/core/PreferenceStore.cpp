#include "platform/core/PreferenceStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.sqlite3";

struct StoreState {
  sqlite3* db = nullptr;
  std::string path;
  std::map<std::string, PreferenceStore::Value> values;
  std::set<std::string> changed;
  std::set<std::string> deleted;
  bool wipe = false;  // DeleteAll since the last save
};

StoreState& State() {
  static StoreState state;
  return state;
}

nlohmann::json ToJson(const PreferenceStore::Value& value) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (error) *error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// Opens the file and reads every row; false when SQLite cannot make sense of it.
bool OpenAndRead(const std::string& path, sqlite3** out,
                 std::map<std::string, PreferenceStore::Value>& values, std::string* error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    if (error) *error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  // WAL with full syncs: a commit is atomic, and a saved value survives power loss too.
  bool ok = Exec(db, "PRAGMA journal_mode=WAL;", error) &&
            Exec(db, "PRAGMA synchronous=FULL;", error) &&
            Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value);", error);
  sqlite3_stmt* check = nullptr;
  if (ok && sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (!result || std::string(result) != "ok") {
      ok = false;
      if (error) *error = std::string("integrity check failed: ") + (result ? result : "");
    }
  } else if (ok) {
    ok = false;
    if (error) *error = sqlite3_errmsg(db);
  }
  sqlite3_finalize(check);

  sqlite3_stmt* select = nullptr;
  if (ok &&
      sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &select, nullptr) == SQLITE_OK) {
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      if (!key) continue;
      switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER:
          values[key] = static_cast<int>(sqlite3_column_int64(select, 1));
          break;
        case SQLITE_FLOAT:
          values[key] = static_cast<float>(sqlite3_column_double(select, 1));
          break;
        default: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
          values[key] = std::string(text ? text : "");
        }
      }
    }
    if (rc != SQLITE_DONE) {
      ok = false;
      if (error) *error = sqlite3_errmsg(db);
    }
  } else if (ok) {
    ok = false;
    if (error) *error = sqlite3_errmsg(db);
  }
  sqlite3_finalize(select);
  if (!ok) {
    sqlite3_close(db);
    values.clear();
    return false;
  }
  *out = db;
  return true;
}

// Moves an unreadable store and its journal files out of the way, keeping them for inspection.
void SetAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    const std::string target = path + ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(target, ec)) continue;
    std::filesystem::rename(path, target, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
      if (std::filesystem::exists(path + suffix, ec)) {
        std::filesystem::rename(path + suffix, target + suffix, ec);
      }
    }
    return;
  }
}

bool BindValue(sqlite3_stmt* statement, int index, const PreferenceStore::Value& value) {
  if (const int* i = std::get_if<int>(&value))
    return sqlite3_bind_int64(statement, index, *i) == SQLITE_OK;
  if (const float* f = std::get_if<float>(&value))
    return sqlite3_bind_double(statement, index, *f) == SQLITE_OK;
  const std::string& s = std::get<std::string>(value);
  return sqlite3_bind_text(statement, index, s.c_str(), static_cast<int>(s.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

bool PreferenceStore::Open(const std::string& dataDir, std::string* error) {
  Close();
  StoreState& state = State();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (!std::filesystem::is_directory(dataDir, ec)) {
    const std::string message = "data folder '" + dataDir + "' cannot be created";
    Log::Error("{}", message);
    if (error) *error = message;
    return false;
  }
  const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
  std::string reason;
  std::map<std::string, Value> values;
  if (!OpenAndRead(path, &state.db, values, &reason)) {
    Log::Error(
        "preference store '{}' is unreadable ({}); it is kept beside as a .corrupt file and a "
        "fresh store begins",
        path, reason);
    SetAside(path);
    values.clear();
    if (!OpenAndRead(path, &state.db, values, &reason)) {
      const std::string message = "preference store '" + path + "' cannot be created: " + reason;
      Log::Error("{}", message);
      if (error) *error = message;
      return false;
    }
  }
  state.path = path;
  state.values = std::move(values);
  return true;
}

void PreferenceStore::Close() {
  StoreState& state = State();
  if (state.db) {
    Save();
    sqlite3_close(state.db);
  }
  state = StoreState{};
}

bool PreferenceStore::IsOpen() {
  return State().db != nullptr;
}
std::string PreferenceStore::FilePath() {
  return State().path;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) {
  auto it = State().values.find(key);
  if (it == State().values.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) {
  auto it = State().values.find(key);
  if (it == State().values.end()) return fallback;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) {
  auto it = State().values.find(key);
  if (it == State().values.end()) return fallback;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : fallback;
}

void PreferenceStore::Set(const std::string& key, Value value) {
  StoreState& state = State();
  Trace::Write("pref_written", {{"key", key}, {"value", ToJson(value)}});
  state.values[key] = std::move(value);
  state.changed.insert(key);
  state.deleted.erase(key);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  Set(key, value);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
  Set(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

const std::map<std::string, PreferenceStore::Value>& PreferenceStore::Values() {
  return State().values;
}

bool PreferenceStore::HasKey(const std::string& key) {
  return State().values.count(key) > 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  StoreState& state = State();
  if (state.values.erase(key) == 0) return;
  state.changed.erase(key);
  state.deleted.insert(key);
}

void PreferenceStore::DeleteAll() {
  StoreState& state = State();
  state.values.clear();
  state.changed.clear();
  state.deleted.clear();
  state.wipe = true;
}

bool PreferenceStore::Save() {
  StoreState& state = State();
  const size_t changes = state.changed.size() + state.deleted.size() + (state.wipe ? 1 : 0);
  Trace::Write("forced_write", {{"changes", changes}});
  if (!state.db || changes == 0) return true;

  std::string error;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  bool ok = Exec(state.db, "BEGIN IMMEDIATE;", &error);
  if (ok && state.wipe) ok = Exec(state.db, "DELETE FROM prefs;", &error);
  ok = ok &&
       sqlite3_prepare_v2(state.db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2);",
                          -1, &upsert, nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(state.db, "DELETE FROM prefs WHERE key = ?1;", -1, &remove, nullptr) ==
           SQLITE_OK;
  for (auto it = state.changed.begin(); ok && it != state.changed.end(); ++it) {
    sqlite3_reset(upsert);
    ok = sqlite3_bind_text(upsert, 1, it->c_str(), static_cast<int>(it->size()),
                           SQLITE_TRANSIENT) == SQLITE_OK &&
         BindValue(upsert, 2, state.values[*it]) && sqlite3_step(upsert) == SQLITE_DONE;
  }
  for (auto it = state.deleted.begin(); ok && it != state.deleted.end(); ++it) {
    sqlite3_reset(remove);
    ok = sqlite3_bind_text(remove, 1, it->c_str(), static_cast<int>(it->size()),
                           SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_step(remove) == SQLITE_DONE;
  }
  if (!ok && error.empty()) error = sqlite3_errmsg(state.db);
  sqlite3_finalize(upsert);
  sqlite3_finalize(remove);
  if (ok) ok = Exec(state.db, "COMMIT;", &error);
  if (!ok) {
    Exec(state.db, "ROLLBACK;", nullptr);
    Log::Error("preferences could not be saved to '{}': {}; they stay pending", state.path, error);
    return false;
  }
  state.changed.clear();
  state.deleted.clear();
  state.wipe = false;
  return true;
}

}  // namespace engine
