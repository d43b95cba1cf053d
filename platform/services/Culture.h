#pragma once
// The device's culture as far as the game's texts need it: the decimal separator of numbers.
// Main thread only; workers that format numbers take a copy first.

#include <string>
#include <string_view>
#include <utility>

namespace engine::services {

class Culture {
 public:
  // The culture of no language: "." as decimal separator.
  static Culture Invariant();
  // A language tag ("de-DE", "pt_BR.UTF-8", "fr"); an empty, "C" or "POSIX" name is invariant.
  static Culture FromName(std::string_view name);
  // From LC_ALL, LC_NUMERIC or LANG, the first that is set.
  static Culture FromEnvironment();

  static const Culture& Current();
  static void SetCurrent(Culture culture);

  const std::string& Name() const { return name_; }
  char DecimalSeparator() const { return decimalSeparator_; }

  // The shortest text that reads back to the same double, with this culture's separator:
  // 0.1 gives "0.1" or "0,1", 2.0 gives "2", 1e-7 gives "1e-07".
  std::string NumberText(double value) const;

 private:
  Culture(std::string name, char decimalSeparator)
      : name_(std::move(name)), decimalSeparator_(decimalSeparator) {}

  std::string name_;
  char decimalSeparator_;
};

}  // namespace engine::services
