/*
 * Logs both steps of the review flow and completes them a frame later through the scheduler. An id
 * waits in unused_ from the request until its launch takes it out, which exposes a second launch.
 */
#include "platform/services/LoggedInAppReview.h"

#include "platform/core/Log.h"

namespace engine::services {

void LoggedInAppReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> onDone) {
  // The first id is 1, so a default ReviewInfo with id 0 matches none.
  const ReviewInfo info{++lastId_};
  unused_.insert(info.id);
  Log::Info("In-app review: review flow requested");
  scheduler_.NextFrame([info, onDone = std::move(onDone)] {
    if (onDone) onDone(ReviewRequestResult{info, {}});
  });
}

void LoggedInAppReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone) {
  if (unused_.erase(info.id) == 0) {
    Log::Error(
        "In-app review: this review information was never issued or is used up; request "
        "a new review flow for each launch");
  } else {
    Log::Info("In-app review: the store's review dialog would open now");
  }
  scheduler_.NextFrame([onDone = std::move(onDone)] {
    if (onDone) onDone();
  });
}

}  // namespace engine::services
