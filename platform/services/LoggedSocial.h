#pragma once
// The desktop stand-in for the platform's social service: a local player who is signed in or not
// as configured, leaderboards that are only logged.

#include "platform/services/ServiceScheduler.h"
#include "platform/services/Social.h"

namespace engine::services {

class LoggedSocial : public Social {
 public:
  LoggedSocial(ServiceScheduler& scheduler, bool signedIn)
      : scheduler_(scheduler), signedIn_(signedIn) {}

  bool IsAuthenticated() const override { return signedIn_; }
  void ShowLeaderboard() override;
  void ReportScore(const std::string& leaderboardId, std::int64_t score,
                   std::function<void(bool reported)> onDone = {}) override;

 private:
  ServiceScheduler& scheduler_;
  bool signedIn_;
};

}  // namespace engine::services
