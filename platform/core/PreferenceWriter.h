#pragma once
// The preference store's commits, on a thread of their own so that a forced write costs the
// frame only the copy of its changes. Batches commit in the order they were handed over, each in
// one transaction; a batch handed over while another commits joins the next transaction (the
// file then goes straight from the older state to the newer one, never through a torn one). A
// failed commit is kept and tried again, merged under whatever comes next.
//
// The writer reports each forced write once its commit has succeeded (or why it failed); the
// store turns the reports into trace lines and log lines on the main thread. Internal to the
// preference store.

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class PreferenceWriter {
 public:
  using Value = std::variant<int, float, std::string>;

  struct Batch {
    bool wipe = false;  // every row goes before the upserts
    std::map<std::string, Value> upserts;
    std::set<std::string> deletes;
    // The number of keys of each forced write in the batch, in order.
    std::vector<size_t> writes;

    // Puts a newer batch on top of this one.
    void Merge(Batch newer);
  };

  struct Report {
    bool committed = false;
    size_t changes = 0;  // committed: keys the forced write wrote
    std::string error;   // not committed: why
  };

  // Takes the open database; it is the writer's alone until the writer is destroyed.
  explicit PreferenceWriter(sqlite3* db);
  // Commits what was handed over, then stops.
  ~PreferenceWriter();
  PreferenceWriter(const PreferenceWriter&) = delete;
  PreferenceWriter& operator=(const PreferenceWriter&) = delete;

  // Runs one statement; false with SQLite's message.
  static bool Exec(sqlite3* db, const char* sql, std::string* error);

  void Submit(Batch batch);
  // Waits until every batch handed over has been tried; a failed one is tried once more. False
  // when a batch still could not be committed.
  bool WaitUntilIdle();
  // Reports since the last call, oldest first.
  std::vector<Report> TakeReports();

 private:
  void Run();
  bool Commit(const Batch& batch, std::string* error);

  sqlite3* db_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Batch> queued_;
  std::optional<Batch> failed_;
  bool busy_ = false;
  bool stopping_ = false;
  std::vector<Report> reports_;
  std::thread thread_;
};

}  // namespace engine
