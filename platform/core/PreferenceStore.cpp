/*
 * Keeps the preferences in memory and saves them to a SQLite file. Open reads the rows into a map;
 * the getters and setters then work on that map, while Set and the deletes also record what
 * differs from the last Save. Save hands these changes as one batch to a PreferenceWriter, which
 * commits them to the same connection, and Flush also waits for the result and delivers the
 * reports to the trace and the log. The state is one object for the whole process, so Open closes
 * the previous store first.
 */
#include "platform/core/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/PreferenceWriter.h"
#include "platform/core/Trace.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.sqlite3";

// The sets changed and deleted and the flag wipe are together the difference between values and
// what was last handed to the writer. A key is in changed or in deleted, not both, and every key
// in changed is also in values.
struct StoreState {
  sqlite3* db = nullptr;
  std::unique_ptr<PreferenceWriter> writer;  // commits to db, which is then its alone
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

constexpr auto* Exec = &PreferenceWriter::Exec;

// The store's values are ints and floats; a file written by another program may hold wider ones.
// They are read at the nearest value that fits, and the file keeps its own until the key is set.
int FittedInt(const char* key, sqlite3_int64 stored) {
  if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max()) {
    return static_cast<int>(stored);
  }
  // 3000000000 reads as 2147483647, and -3000000000 as -2147483648.
  const int fitted = stored < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  Log::Warning("preference {} = {} does not fit a 32-bit whole number; it reads as {}", key, stored,
               fitted);
  return fitted;
}

float FittedFloat(const char* key, double stored) {
  constexpr double largest = std::numeric_limits<float>::max();
  // An infinity passes through, since a float can hold it; 1e300 becomes the largest float, about
  // 3.4e38, and copysign keeps the minus sign of -1e300.
  if (!std::isfinite(stored) || std::abs(stored) <= largest) return static_cast<float>(stored);
  const float fitted = static_cast<float>(std::copysign(largest, stored));
  Log::Warning("preference {} = {} is beyond a float's range; it reads as {}", key, stored, fitted);
  return fitted;
}

bool TableExists(sqlite3* db, const std::string& name) {
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = ?1;", -1, &query, nullptr);
  sqlite3_bind_text(query, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  const bool exists = sqlite3_step(query) == SQLITE_ROW;
  sqlite3_finalize(query);
  return exists;
}

// An older or foreign file may hold a prefs table whose key is not its primary key: every save
// would then add a row beside the old one. Such a table is rebuilt with the key, the last row of
// each key winning as it does on reading; the old table stays in the file, renamed, as a backup.
bool EnsureKeyedTable(sqlite3* db, std::string* error) {
  sqlite3_stmt* columns = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs');", -1, &columns,
                         nullptr) != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db);
    return false;
  }
  int keyColumns = 0;
  bool keyIsPrimary = false;
  while (sqlite3_step(columns) == SQLITE_ROW) {
    // The pk value is 0 for a column outside the primary key. A primary key of key plus another
    // column counts 2 and is rebuilt too, because it still allows several rows for one key.
    if (sqlite3_column_int(columns, 1) == 0) continue;
    ++keyColumns;
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
    keyIsPrimary = keyIsPrimary || (name && std::string(name) == "key");
  }
  sqlite3_finalize(columns);
  if (keyColumns == 1 && keyIsPrimary) return true;

  std::string backup = "prefs_without_key";
  // Takes the first free name, so a backup from an earlier rebuild stays: prefs_without_key, then
  // prefs_without_key_2.
  for (int n = 2; TableExists(db, backup); ++n) backup = "prefs_without_key_" + std::to_string(n);
  Log::Warning(
      "preference store '{}': table prefs has no primary key on key (an older or foreign "
      "file); it is rebuilt with one, the old table kept as {}",
      sqlite3_db_filename(db, "main"), backup);
  // One transaction, so a failure cannot leave the table renamed but not copied. Rows go in by
  // rowid and replace each other: of rows 1 and 7 with the same key, 7 remains. Rows with a null
  // key stay only in the backup.
  const std::string rebuild =
      "BEGIN IMMEDIATE; ALTER TABLE prefs RENAME TO " + backup +
      "; CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT OR REPLACE INTO prefs (key, "
      "value) SELECT key, value FROM " +
      backup + " WHERE key IS NOT NULL ORDER BY rowid; COMMIT;";
  if (Exec(db, rebuild.c_str(), error)) return true;
  // A failing statement can leave the transaction open. The rollback gets no error pointer, so the
  // first message is kept.
  Exec(db, "ROLLBACK;", nullptr);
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
  // Waits up to two seconds for a lock held by another connection; set first, because the
  // statements below may need one.
  sqlite3_busy_timeout(db, 2000);
  // WAL with full syncs: a commit is atomic, and a saved value survives power loss too. The full
  // integrity check, not the quick one: a file whose rows are damaged reads, but takes no write.
  bool ok = Exec(db, "PRAGMA journal_mode=WAL;", error) &&
            Exec(db, "PRAGMA synchronous=FULL;", error) &&
            Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value);", error) &&
            EnsureKeyedTable(db, error);
  sqlite3_stmt* check = nullptr;
  if (ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &check, nullptr) == SQLITE_OK &&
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
  // Statements are finalized before the connection closes, since sqlite3_close refuses one with
  // open statements; finalizing null does nothing.
  sqlite3_finalize(check);

  sqlite3_stmt* select = nullptr;
  if (ok &&
      sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &select, nullptr) == SQLITE_OK) {
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      if (!key) continue;
      // The value column has no declared type, so each row keeps the type it was stored with, and
      // that picks the variant's member. Text, blobs and nulls land in the string case, a null as
      // an empty string.
      switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER:
          values[key] = FittedInt(key, sqlite3_column_int64(select, 1));
          break;
        case SQLITE_FLOAT:
          values[key] = FittedFloat(key, sqlite3_column_double(select, 1));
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
    // SQLite finds these files by the database's name plus the suffix. They move along so that the
    // kept file still has its log and the new store does not meet an old one.
    for (const char* suffix : {"-wal", "-shm"}) {
      if (std::filesystem::exists(path + suffix, ec)) {
        std::filesystem::rename(path + suffix, target + suffix, ec);
      }
    }
    return;
  }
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
    // OpenAndRead has closed its connection by now, so the file can be renamed before the second
    // try.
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
  state.writer = std::make_unique<PreferenceWriter>(state.db);
  return true;
}

// The order matters: pending changes are flushed, the writer stops, and only then does the
// connection it commits to close. The fresh state also drops values set while no store was open.
void PreferenceStore::Close() {
  StoreState& state = State();
  if (state.db) {
    Flush();
    state.writer.reset();
    DeliverReports();  // what the writer finished while stopping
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

// There is no conversion between types: a key set to 1 with SetFloat gives the fallback here, not
// 1. The other typed getters follow the same rule.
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

// The trace line comes first because the value is moved into the map after it. Erasing the key
// from deleted keeps one that was deleted and set again from going out as a delete.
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

std::optional<PreferenceStore::Value> PreferenceStore::Get(const std::string& key) {
  const auto it = State().values.find(key);
  if (it == State().values.end()) return std::nullopt;
  return it->second;
}

// An unknown key queues nothing. A key set but not yet saved is still queued as a delete, since an
// earlier value may be in the file.
void PreferenceStore::DeleteKey(const std::string& key) {
  StoreState& state = State();
  if (state.values.erase(key) == 0) return;
  state.changed.erase(key);
  state.deleted.insert(key);
}

// The wipe flag replaces the single deletes. Sets made afterwards gather in changed, so the next
// batch carries both the flag and the new keys.
void PreferenceStore::DeleteAll() {
  StoreState& state = State();
  state.values.clear();
  state.changed.clear();
  state.deleted.clear();
  state.wipe = true;
}

// Does not wait: true means that the batch was handed over or that no store is open, and the
// outcome arrives later as a report. Without changes, a batch with a count of 0 is still
// submitted.
bool PreferenceStore::Save() {
  StoreState& state = State();
  if (!state.writer) return true;
  PreferenceWriter::Batch batch;
  batch.wipe = state.wipe;
  for (const std::string& key : state.changed) batch.upserts.emplace(key, state.values[key]);
  batch.deletes = std::move(state.deleted);
  // Counted from batch.deletes, as state.deleted has just been moved from. Two sets, one delete
  // and a wipe make 4.
  batch.writes.push_back(state.changed.size() + batch.deletes.size() + (state.wipe ? 1 : 0));
  state.changed.clear();
  state.deleted.clear();
  state.wipe = false;
  state.writer->Submit(std::move(batch));
  return true;
}

bool PreferenceStore::Flush() {
  Save();
  return WaitForWrites();
}

bool PreferenceStore::WaitForWrites() {
  StoreState& state = State();
  if (!state.writer) return true;
  // Reports are taken after the wait, so that those of the batches just finished are among them.
  const bool committed = state.writer->WaitUntilIdle();
  DeliverReports();
  return committed;
}

void PreferenceStore::DeliverReports() {
  StoreState& state = State();
  if (!state.writer) return;
  for (const PreferenceWriter::Report& report : state.writer->TakeReports()) {
    if (report.committed) {
      Trace::Write("forced_write", {{"changes", report.changes}});
    } else {
      Log::Error(
          "preferences could not be saved to '{}': {}; they stay pending and are written "
          "with the next save",
          state.path, report.error);
    }
  }
}

}  // namespace engine
