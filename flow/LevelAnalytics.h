#pragma once
// What the stage flow reports about levels and rewards to analytics. The analytics controller of
// ads/ implements it.

#include <string>

namespace flingblade {

class LevelAnalytics {
 public:
  virtual ~LevelAnalytics() = default;

  virtual void LogLevelSkip(int level, int playtime, int numAttempts) = 0;
  virtual void LogLevelComplete(int level, int playtime, int numAttempts) = 0;
  virtual void LogLevelFail(int level, int playtime, int numAttempts) = 0;
  virtual void LogCustomEvent(const std::string& name, const std::string& param,
                              const std::string& value) = 0;
  virtual void LogEarnCurrency(const std::string& currencyName, long value,
                               const std::string& source) = 0;
};

}  // namespace flingblade
