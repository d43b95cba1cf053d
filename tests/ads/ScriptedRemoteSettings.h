/*
 * Plays the server side of a settings fetch by hand. Fetch keeps the callback and returns,
 * AnswerFetch later runs it on a new thread, and FetchAndActivate switches GetLong from the stored
 * defaults to serverValue. The mutex guards what the test's thread and the answering thread share,
 * so the test can ask afterwards what was read and where.
 */
#pragma once
// A remote settings service whose fetch the test answers, on a thread of its own as the real
// service does. It notes on which thread the value was handed over and read.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/services/RemoteSettings.h"

namespace flingblade::testing {

class ScriptedRemoteSettings : public engine::services::RemoteSettings {
 public:
  engine::services::FetchInfo info{engine::services::LastFetchStatus::Success};
  std::int64_t serverValue = 45;
  // Stays at -1 until Fetch records the cache age it was given.
  std::chrono::seconds fetchCacheAge{-1};

  void SetDefaults(const nlohmann::json& values) override {
    std::lock_guard<std::mutex> lock(mutex_);
    defaults_ = values;
    defaultsOnMainThread_ = std::this_thread::get_id() == mainThread_;
  }
  void Fetch(std::chrono::seconds maxCacheAge,
             std::function<void(engine::services::FetchTaskOutcome)> onDone) override {
    std::lock_guard<std::mutex> lock(mutex_);
    fetchCacheAge = maxCacheAge;
    pendingFetch_ = std::move(onDone);
  }
  void FetchAndActivate(std::function<void(bool)> onDone) override {
    // Set before the callback runs, so a read made inside it already gets serverValue, whatever
    // the key.
    active_ = true;
    if (onDone) onDone(true);
  }
  std::int64_t GetLong(const std::string& key) const override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++reads_;
    readOnMainThread_ = std::this_thread::get_id() == mainThread_;
    if (active_) return serverValue;
    // The cast drops the fraction, so a default of 45.9 reads as 45. The contains check comes
    // first because the const operator[] must not be used with an absent key.
    return defaults_.contains(key) ? static_cast<std::int64_t>(defaults_[key].get<double>()) : 0;
  }
  engine::services::FetchInfo Info() const override { return info; }

  bool FetchRequested() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<bool>(pendingFetch_);
  }
  // The server answers; this returns once the answer has been handled on its thread.
  void AnswerFetch(engine::services::FetchTaskOutcome outcome) {
    std::function<void(engine::services::FetchTaskOutcome)> onDone;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Taken out under the lock but called after its release: the callback may call GetLong,
      // which locks the same non-recursive mutex. Needs a pending fetch, since calling an empty
      // function throws.
      onDone = std::exchange(pendingFetch_, nullptr);
    }
    // Capturing by reference works because join returns before the locals go out of scope.
    std::thread([&] { onDone(outcome); }).join();
  }

  nlohmann::json Defaults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return defaults_;
  }
  int Reads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reads_;
  }
  bool ReadOnMainThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Tells of the latest read and the latest SetDefaults, and is false until both have happened.
    return readOnMainThread_ && defaultsOnMainThread_;
  }

 private:
  // The thread that constructs the object counts as the main thread.
  const std::thread::id mainThread_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  std::function<void(engine::services::FetchTaskOutcome)> pendingFetch_;
  nlohmann::json defaults_ = nlohmann::json::object();
  // Atomic because FetchAndActivate writes it without taking the mutex.
  std::atomic<bool> active_ = false;
  bool defaultsOnMainThread_ = false;
  mutable bool readOnMainThread_ = false;
  mutable int reads_ = 0;
};

}  // namespace flingblade::testing
