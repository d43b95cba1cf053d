#pragma once
// The bytes of everything a pass read, to tell at the next frame whether any of it changed. A
// pass records its inputs field by field; the next frame adds the same fields in the same order
// in comparing mode, which stops at the first byte that differs. Bytes, not values: a float that
// changed only its sign bit (0 and -0) or a NaN's payload counts as changed, so "no change"
// always means the pass would see exactly what it saw.

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace engine::ui {

class InputBytes {
 public:
  // Starts a new record, dropping the old one (its storage is kept).
  void Record() {
    comparing_ = false;
    size_ = 0;
    differs_ = false;
  }
  // Starts comparing what is added with the record.
  void Compare() {
    comparing_ = true;
    cursor_ = 0;
    differs_ = false;
  }

  // Plain values only. Padding bytes are no part of a value and may differ from one copy to the
  // next: a type with padding would read as changed every frame (never as unchanged when it
  // changed), so add its fields one by one.
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!comparing_) {
      AddBytes(&value, sizeof(T));
      return;
    }
    // Of a known size, the comparison needs no call for the small fields most inputs are.
    if (differs_) return;
    if (cursor_ + sizeof(T) > size_ ||
        std::memcmp(bytes_.data() + cursor_, &value, sizeof(T)) != 0) {
      differs_ = true;
      return;
    }
    cursor_ += sizeof(T);
  }
  void Add(const std::string& text) {
    Add(text.size());
    AddBytes(text.data(), text.size());
  }

  // While comparing: a byte differed, or more bytes came than were recorded.
  bool Differs() const { return differs_; }
  // After comparing everything: the same bytes, no more and no fewer.
  bool Matches() const { return comparing_ && !differs_ && cursor_ == size_; }
  bool operator==(const InputBytes& other) const {
    return size_ == other.size_ &&
           (size_ == 0 || std::memcmp(bytes_.data(), other.bytes_.data(), size_) == 0);
  }

 private:
  void AddBytes(const void* data, size_t count) {
    if (comparing_) {
      if (differs_) return;
      differs_ = cursor_ + count > size_ ||
                 (count > 0 && std::memcmp(bytes_.data() + cursor_, data, count) != 0);
      cursor_ += count;
      return;
    }
    if (size_ + count > bytes_.size()) bytes_.resize((size_ + count) * 2);
    if (count > 0) std::memcpy(bytes_.data() + size_, data, count);
    size_ += count;
  }

  std::vector<std::byte> bytes_;
  size_t size_ = 0;
  size_t cursor_ = 0;
  bool comparing_ = false;
  bool differs_ = false;
};

}  // namespace engine::ui
