/*
 * Writes leaderboard requests to the log, with signedIn_ choosing between an information line and
 * a warning. ReportScore also answers its caller through the scheduler.
 */
#include "platform/services/LoggedSocial.h"

#include "platform/core/Log.h"

namespace engine::services {

void LoggedSocial::ShowLeaderboard() {
  if (!signedIn_) {
    Log::Warning("Social: no player is signed in; the leaderboard cannot open");
    return;
  }
  Log::Info("Social: the leaderboard screen would open now");
}

void LoggedSocial::ReportScore(const std::string& leaderboardId, std::int64_t score,
                               std::function<void(bool reported)> onDone) {
  if (signedIn_) {
    Log::Info("Social: score {} reported to leaderboard \"{}\"", score, leaderboardId);
  } else {
    Log::Warning("Social: no player is signed in; score {} for \"{}\" is not reported", score,
                 leaderboardId);
  }
  // A score that was not reported is answered too, with false, so the caller is not left waiting.
  scheduler_.NextFrame([reported = signedIn_, onDone = std::move(onDone)] {
    if (onDone) onDone(reported);
  });
}

}  // namespace engine::services
