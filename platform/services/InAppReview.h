#pragma once
// The store's in-app review flow: request the review information, then launch the flow with it.
// Completions run on the main thread at a later frame.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/ServiceAccessor.h"

namespace engine::services {

// Good for one launch.
struct ReviewInfo {
  std::uint64_t id = 0;
};

struct ReviewRequestResult {
  std::optional<ReviewInfo> info;  // empty on error
  std::string error;
};

class InAppReview : public ServiceAccessor<InAppReview> {
 public:
  virtual ~InAppReview() = default;

  virtual void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> onDone) = 0;
  // The outcome of the review is never reported, only that the flow ended.
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone = {}) = 0;
};

}  // namespace engine::services
