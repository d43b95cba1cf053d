#pragma once
// What the kill test checks in the data folder after each kill: the store's integrity, that both
// saved records parse, and that every value a completed forced write reported is in the file.

#include <string>
#include <vector>

namespace killtest {

struct StoreFindings {
  bool corrupt = false;           // integrity check failed, a record does not parse, or set aside
  std::vector<std::string> lost;  // "key: expected ..., found ..." for committed values missing
  std::vector<std::string> details;  // what made it corrupt
};

// trace is the killed run's trace; its last line may be cut short by the kill.
StoreFindings CheckStore(const std::string& dataDir, const std::string& trace);

}  // namespace killtest
