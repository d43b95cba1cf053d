/*
 * The constructor parses the text once; each Read then looks its member up, checks the kind and
 * only then assigns, which is how a failed read leaves the caller's value alone. A missing member
 * counts as no loss, a wrong kind does. The loss flag is set and never cleared, so ask for it
 * after the last Read.
 */
#include "flow/RecordReader.h"

#include <limits>

#include "platform/core/Log.h"

namespace flingblade {

namespace {

// JSON numbers may be any size; a saved int must fit the field again.
bool FitsInt(const nlohmann::json& value) {
  // Unsigned values go first because is_number_integer is true for them as well:
  // 18446744073709551615 read as a long long would become -1 and pass the range test below.
  if (value.is_number_unsigned()) {
    return value.get<unsigned long long>() <=
           static_cast<unsigned long long>(std::numeric_limits<int>::max());
  }
  if (!value.is_number_integer()) return false;
  const long long number = value.get<long long>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

}  // namespace

RecordReader::RecordReader(std::string key, const std::string& text) : key_(std::move(key)) {
  // Without exceptions, bad text gives a discarded value. That is not an object, so Member finds
  // nothing in it and the record stays fresh.
  root_ = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root_.is_discarded()) {
    engine::Log::Warning("Saved record {} is not valid JSON; it loads as a fresh record", key_);
    lostContent_ = true;
  } else if (!root_.is_object()) {
    engine::Log::Warning("Saved record {} is not a JSON object; it loads as a fresh record", key_);
    lostContent_ = true;
  }
}

const nlohmann::json* RecordReader::Member(const char* name) {
  // No log line here: the constructor has already reported a root that is not an object.
  if (!root_.is_object()) return nullptr;
  const auto found = root_.find(name);
  if (found == root_.end()) {
    engine::Log::Info("Saved record {} has no member {}; it takes the fresh value", key_, name);
    return nullptr;
  }
  return &*found;
}

void RecordReader::Unreadable(const char* member, const char* expected) {
  engine::Log::Warning("Saved record {}: member {} is not {}; it takes the fresh value", key_,
                       member, expected);
  lostContent_ = true;
}

void RecordReader::Read(const char* member, int& value) {
  const nlohmann::json* stored = Member(member);
  if (!stored) return;
  if (!FitsInt(*stored)) return Unreadable(member, "a whole number that fits an int");
  value = stored->get<int>();
}

void RecordReader::Read(const char* member, bool& value) {
  const nlohmann::json* stored = Member(member);
  if (!stored) return;
  // The numbers 0 and 1 do not pass for false and true.
  if (!stored->is_boolean()) return Unreadable(member, "true or false");
  value = stored->get<bool>();
}

void RecordReader::Read(const char* member, std::vector<int>& value) {
  const nlohmann::json* stored = Member(member);
  if (!stored) return;
  // All or nothing: a list with one bad entry would otherwise shift every ID after it.
  if (!stored->is_array()) return Unreadable(member, "a list of whole numbers");
  // Collected aside and moved over at the end, so a bad later entry, as in [0, 1, "x"], leaves
  // value untouched. A stored empty list is valid and empties value.
  std::vector<int> items;
  items.reserve(stored->size());
  for (const nlohmann::json& item : *stored) {
    if (!FitsInt(item)) return Unreadable(member, "a list of whole numbers");
    items.push_back(item.get<int>());
  }
  value = std::move(items);
}

}  // namespace flingblade
