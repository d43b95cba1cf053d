#pragma once
// The platform's social service: the local player and the leaderboards.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/ServiceAccessor.h"

namespace engine::services {

class Social : public ServiceAccessor<Social> {
 public:
  virtual ~Social() = default;

  virtual bool IsAuthenticated() const = 0;
  virtual void ShowLeaderboard() = 0;
  // onDone(false) when no player is signed in. Runs on the main thread at a later frame.
  virtual void ReportScore(const std::string& leaderboardId, std::int64_t score,
                           std::function<void(bool reported)> onDone = {}) = 0;
};

}  // namespace engine::services
