#pragma once
// The desktop stand-in for the store's review flow: no store to ask, so each step is logged and
// completes at the next frame. A review information serves one launch, as on a phone.

#include <cstdint>
#include <set>

#include "platform/services/InAppReview.h"
#include "platform/services/ServiceScheduler.h"

namespace engine::services {

class LoggedInAppReview : public InAppReview {
 public:
  explicit LoggedInAppReview(ServiceScheduler& scheduler) : scheduler_(scheduler) {}

  void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> onDone) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone = {}) override;

 private:
  ServiceScheduler& scheduler_;
  std::uint64_t lastId_ = 0;
  std::set<std::uint64_t> unused_;
};

}  // namespace engine::services
