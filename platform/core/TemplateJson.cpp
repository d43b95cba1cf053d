#include "platform/core/TemplateJson.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::json;

// Deeper values are read by the general parser, which keeps its own stack rather than the
// thread's.
constexpr int kDeepest = 256;
// Whole numbers of at most this many characters fit 64 bits whatever they are; longer ones may
// not, and the general parser decides what they become.
constexpr std::ptrdiff_t kLongestWholeNumber = 18;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A character that stands for itself inside a text.
bool IsPlain(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
}

class CommonJsonReader {
 public:
  explicit CommonJsonReader(std::string_view text)
      : at_(text.data()), end_(text.data() + text.size()) {}

  bool ReadAll(Json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return at_ == end_;
  }

 private:
  void SkipSpace() {
    while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool Value(Json& out, int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      case '{':
        return Object(out, depth);
      case '[':
        return Array(out, depth);
      case '"': {
        std::string text;
        if (!Text(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't':
        return Word("true", true, out);
      case 'f':
        return Word("false", false, out);
      case 'n':
        return Word("null", nullptr, out);
      default:
        return (*at_ == '-' || IsDigit(*at_)) && Number(out);
    }
  }

  template <class V>
  bool Word(std::string_view word, V value, Json& out) {
    if (static_cast<size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
      return false;
    at_ += word.size();
    out = value;
    return true;
  }

  // Past what follows an item of an object or array: its closing bracket (closed is set) or a
  // comma and the space after it. False for anything else.
  bool AfterItem(char close, bool& closed) {
    SkipSpace();
    if (at_ == end_ || (*at_ != close && *at_ != ',')) return false;
    closed = *at_++ == close;
    if (!closed) SkipSpace();
    return true;
  }

  bool Object(Json& out, int depth) {
    if (depth >= kDeepest) return false;
    ++at_;
    out = Json::object();
    Json::object_t& members = out.get_ref<Json::object_t&>();
    SkipSpace();
    if (at_ < end_ && *at_ == '}') {
      ++at_;
      return true;
    }
    std::string key;
    while (true) {
      if (at_ == end_ || *at_ != '"' || !Text(key)) return false;
      SkipSpace();
      if (at_ == end_ || *at_ != ':') return false;
      ++at_;
      SkipSpace();
      // A key given twice keeps its last value, as with the general parser.
      Json& member = members.try_emplace(std::move(key)).first->second;
      bool closed = false;
      if (!Value(member, depth + 1) || !AfterItem('}', closed)) return false;
      if (closed) return true;
    }
  }

  bool Array(Json& out, int depth) {
    if (depth >= kDeepest) return false;
    ++at_;
    out = Json::array();
    Json::array_t& items = out.get_ref<Json::array_t&>();
    SkipSpace();
    if (at_ < end_ && *at_ == ']') {
      ++at_;
      return true;
    }
    while (true) {
      bool closed = false;
      if (!Value(items.emplace_back(), depth + 1) || !AfterItem(']', closed)) return false;
      if (closed) return true;
    }
  }

  bool Text(std::string& out) {
    ++at_;
    out.clear();
    while (true) {
      const char* run = at_;
      while (at_ < end_ && IsPlain(*at_)) ++at_;
      out.append(run, at_);
      if (at_ == end_) return false;
      if (*at_ == '"') {
        ++at_;
        return true;
      }
      if (*at_ != '\\' || ++at_ == end_) return false;
      switch (*at_) {
        case '"':
        case '\\':
        case '/':
          out += *at_;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default:
          return false;
      }
      ++at_;
    }
  }

  void SkipDigits() {
    while (at_ < end_ && IsDigit(*at_)) ++at_;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool Number(Json& out) {
    const char* start = at_;
    if (*at_ == '-') ++at_;
    if (at_ == end_ || !IsDigit(*at_)) return false;
    if (*at_ == '0') {
      ++at_;
    } else {
      SkipDigits();
    }
    bool whole = true;
    if (at_ < end_ && *at_ == '.') {
      whole = false;
      ++at_;
      if (at_ == end_ || !IsDigit(*at_)) return false;
      SkipDigits();
    }
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
      whole = false;
      ++at_;
      if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (at_ == end_ || !IsDigit(*at_)) return false;
      SkipDigits();
    }
    if (whole) {
      if (at_ - start > kLongestWholeNumber) return false;
      // Negative whole numbers are signed and the others unsigned, as the general parser makes
      // them.
      if (*start == '-') {
        std::int64_t n = 0;
        std::from_chars(start, at_, n);
        out = n;
      } else {
        std::uint64_t n = 0;
        std::from_chars(start, at_, n);
        out = n;
      }
      return true;
    }
    // Correctly rounded, as the general parser's strtod is; beyond the range of a double (an
    // error, or a value that underflows) it is the general parser's to say.
    double n = 0.0;
    const auto [end, error] = std::from_chars(start, at_, n);
    if (error != std::errc() || end != at_) return false;
    out = n;
    return true;
  }

  const char* at_;
  const char* end_;
};

}  // namespace

bool ReadCommonJson(std::string_view text, nlohmann::json& out) {
  return CommonJsonReader(text).ReadAll(out);
}

}  // namespace engine
