/*
 * Carries preference changes to SQLite on a background thread. Submit fills the single slot
 * queued_ or merges into it; Run moves the batch out, commits it with the mutex released and
 * leaves reports for TakeReports. A batch that fails waits in failed_ and becomes the base of the
 * next one. mutex_ guards this hand-over state, and changed_ wakes both the writer and
 * WaitUntilIdle, so each rechecks its own condition.
 */
#include "platform/core/PreferenceWriter.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

namespace {

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK;
}

// SQLite's 64-bit integer and double hold every int and every finite float exactly, so binding
// loses no digits.
bool BindValue(sqlite3_stmt* statement, int index, const PreferenceWriter::Value& value) {
  if (const int* i = std::get_if<int>(&value))
    return sqlite3_bind_int64(statement, index, *i) == SQLITE_OK;
  if (const float* f = std::get_if<float>(&value))
    return sqlite3_bind_double(statement, index, *f) == SQLITE_OK;
  return BindText(statement, index, std::get<std::string>(value));
}

}  // namespace

bool PreferenceWriter::Exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (error) *error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// The result equals applying this batch and then the newer one. Commit runs upserts before
// deletes, so a key may stand in only one of the two: when an older delete of "a" meets a newer a
// = 5, the delete must go, or it would remove the new value.
void PreferenceWriter::Batch::Merge(Batch newer) {
  if (newer.wipe) {
    wipe = true;
    upserts.clear();
    deletes.clear();
  }
  for (auto& [key, value] : newer.upserts) {
    deletes.erase(key);
    upserts[key] = std::move(value);
  }
  for (const std::string& key : newer.deletes) {
    upserts.erase(key);
    deletes.insert(key);
  }
  // Appended even when a wipe dropped the keys, so each forced write still gets its own report:
  // {2} and {3} become {2, 3}.
  writes.insert(writes.end(), newer.writes.begin(), newer.writes.end());
}

// The thread starts here and Run uses the other members at once, so thread_ must stay the last one
// declared.
PreferenceWriter::PreferenceWriter(sqlite3* db) : db_(db), thread_([this] { Run(); }) {}

PreferenceWriter::~PreferenceWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void PreferenceWriter::Submit(Batch batch) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queued_) {
      queued_->Merge(std::move(batch));
    } else {
      queued_ = std::move(batch);
    }
  }
  changed_.notify_all();
}

bool PreferenceWriter::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Run clears queued_ and sets busy_ under one hold of the lock, so a batch cannot slip unseen
  // between the two tests.
  changed_.wait(lock, [this] { return !queued_ && !busy_; });
  if (!failed_) return true;
  queued_ = Batch{};  // an empty batch carries the failed one into another try
  changed_.notify_all();
  changed_.wait(lock, [this] { return !queued_ && !busy_; });
  return !failed_;
}

std::vector<PreferenceWriter::Report> PreferenceWriter::TakeReports() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(reports_, {});
}

void PreferenceWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return queued_ || stopping_; });
    // Reached only when stopping_ is set and nothing is queued; a batch queued before the
    // destructor still gets its try.
    if (!queued_) return;
    Batch batch = std::move(*queued_);
    queued_.reset();
    if (failed_) {
      failed_->Merge(std::move(batch));
      batch = std::move(*failed_);
      failed_.reset();
    }
    busy_ = true;
    // Released so that Submit and TakeReports do not wait for the disk.
    lock.unlock();
    std::string error;
    const bool ok = Commit(batch, &error);
    lock.lock();
    busy_ = false;
    if (ok) {
      for (size_t changes : batch.writes) reports_.push_back({true, changes, {}});
    } else {
      reports_.push_back({false, 0, error});
      batch.writes.clear();  // reported when a later try succeeds, under that write
      failed_ = std::move(batch);
    }
    changed_.notify_all();
  }
}

bool PreferenceWriter::Commit(const Batch& batch, std::string* error) {
  // Nothing to write counts as success without a transaction, and Run still reports the batch's
  // writes.
  if (!batch.wipe && batch.upserts.empty() && batch.deletes.empty()) return true;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  bool ok = Exec(db_, "BEGIN IMMEDIATE;", error);
  if (ok && batch.wipe) ok = Exec(db_, "DELETE FROM prefs;", error);
  ok = ok &&
       sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2);", -1,
                          &upsert, nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &remove, nullptr) ==
           SQLITE_OK;
  for (auto it = batch.upserts.begin(); ok && it != batch.upserts.end(); ++it) {
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(upsert);
    ok = BindText(upsert, 1, it->first) && BindValue(upsert, 2, it->second) &&
         sqlite3_step(upsert) == SQLITE_DONE;
  }
  for (auto it = batch.deletes.begin(); ok && it != batch.deletes.end(); ++it) {
    sqlite3_reset(remove);
    ok = BindText(remove, 1, *it) && sqlite3_step(remove) == SQLITE_DONE;
  }
  // Read before the finalize and ROLLBACK calls, which can replace the connection's last message;
  // a text already set by Exec is kept.
  if (!ok && error->empty()) *error = sqlite3_errmsg(db_);
  sqlite3_finalize(upsert);
  sqlite3_finalize(remove);
  if (ok) ok = Exec(db_, "COMMIT;", error);
  // Also covers a COMMIT that failed. The nullptr keeps the first reason in error.
  if (!ok) Exec(db_, "ROLLBACK;", nullptr);
  return ok;
}

}  // namespace engine
