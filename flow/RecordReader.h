#pragma once
// Reads one saved record's JSON text member by member, by name, so that a record written by an
// older or newer build (members missing, extra, reordered) still loads. A member that is missing
// or cannot be read leaves the value the caller put there (the fresh record's); extra members are
// ignored. Every loss of stored content is logged and reported, so the caller can keep the text.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace flingblade {

class RecordReader {
 public:
  // key names the record in the log; text is what the store holds under it.
  RecordReader(std::string key, const std::string& text);

  void Read(const char* member, int& value);
  void Read(const char* member, bool& value);
  void Read(const char* member, std::vector<int>& value);

  // True when something stored was dropped: the text is not a JSON object, or a member holds a
  // value of the wrong kind. Writing the record back would then lose that content for good.
  bool LostContent() const { return lostContent_; }

 private:
  const nlohmann::json* Member(const char* name);
  void Unreadable(const char* member, const char* expected);

  std::string key_;
  nlohmann::json root_;
  bool lostContent_ = false;
};

}  // namespace flingblade
