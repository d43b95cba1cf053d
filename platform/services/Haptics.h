#pragma once
// Named vibration patterns. The game's vibration setting is the caller's to test.

#include "platform/services/ServiceAccessor.h"

namespace engine::services {

enum class HapticPattern { Success, Failure, Warning, HeavyImpact };

const char* HapticPatternName(HapticPattern pattern);

class Haptics : public ServiceAccessor<Haptics> {
 public:
  virtual ~Haptics() = default;

  virtual void Initialize() = 0;
  virtual void Play(HapticPattern pattern) = 0;
};

}  // namespace engine::services
