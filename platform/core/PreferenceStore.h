#pragma once
// The persistent key-value store: ints, floats and texts by key, in the SQLite file
// prefs.sqlite3 of the data folder (table prefs: key TEXT PRIMARY KEY, value INTEGER|REAL|TEXT).
//
// Reads and writes go to memory; Save() hands every change since the last one to a writer thread,
// which commits them in a single transaction, so a crash at any moment leaves either the old or
// the new value of every key, never a torn record. Forced writes commit in the order they were
// made, each as soon as the one before it is done (a few milliseconds on a phone's storage), with
// full syncs, so a committed write survives power loss too. Application pause and quit wait
// for their write (Flush). The trace's "forced_write" line comes once the commit has succeeded.
// Main thread only.
//
// Until Open is called (tests, tools) the store lives in memory only.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;

  // Opens (or creates) prefs.sqlite3 in dataDir and reads every key. A file that SQLite cannot
  // read is set aside as prefs.sqlite3.corrupt-N and a fresh store begins; that is logged as an
  // error and the call still succeeds. False only when the folder cannot hold a store.
  static bool Open(const std::string& dataDir, std::string* error = nullptr);
  // Saves and closes; the store goes back to memory only, empty.
  static void Close();
  static bool IsOpen();
  static std::string FilePath();

  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0.0f);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  // The value under key whatever its kind, for a caller that must tell "absent" from "stored as
  // another kind" (the typed getters answer the fallback for both).
  static std::optional<Value> Get(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Every key with its value, in key order (a recording keeps what a run started from).
  static const std::map<std::string, Value>& Values();

  // The forced write: hands every pending change to the writer and returns at once. A commit
  // that fails is logged when reported, and its changes go with the next one.
  static bool Save();
  // Save, then wait until everything handed over is on disk (WaitForWrites).
  static bool Flush();
  // Turns the writer's reports into trace and log lines on the calling (main) thread; the
  // engine calls it at the start of each frame.
  static void DeliverReports();
  // The same once everything handed over has been tried: a headless run waits so, so that the
  // frame a line lands on depends on nothing but the run's inputs. False when a write failed.
  static bool WaitForWrites();

 private:
  static void Set(const std::string& key, Value value);
};

}  // namespace engine
