#pragma once
// What the stage flow reports about levels to attribution. The attribution controller of ads/
// implements it.

#include <string>

namespace flingblade {

class LevelAttribution {
 public:
  virtual ~LevelAttribution() = default;

  virtual void LogCustomEvent(const std::string& eventName, const std::string& paramName,
                              const std::string& value) = 0;
};

}  // namespace flingblade
