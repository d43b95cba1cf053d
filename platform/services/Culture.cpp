/*
 * Picks a decimal separator from a locale name and writes numbers with it. FromEnvironment finds a
 * name, FromName cleans it and looks it up in the two tables, and NumberText applies the result.
 * The current culture is invariant until SetCurrent replaces it.
 */
#include "platform/services/Culture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace engine::services {

namespace {

// Languages whose numbers use a decimal comma, and the regions of those languages that use a
// point instead. A phone asks its platform; the desktop reads the language from the environment.
constexpr std::array<std::string_view, 47> kCommaLanguages = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo", "fr",
    "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lt", "lv", "mk", "mn", "nb", "nl",
    "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "uz", "vi"};
constexpr std::array<std::string_view, 6> kPointRegions = {"de-CH", "de-LI", "it-CH",
                                                           "es-MX", "es-US", "es-419"};

std::string NormalisedTag(std::string_view name) {
  // "pt_BR.UTF-8@euro" -> "pt-BR"
  const size_t end = name.find_first_of(".@");
  // With no '.' or '@', end is npos and the whole name is kept.
  std::string tag(name.substr(0, end));
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

Culture& CurrentCulture() {
  // Created on first use, so it is ready even for callers that run during static initialization.
  static Culture culture = Culture::Invariant();
  return culture;
}

}  // namespace

Culture Culture::Invariant() {
  return Culture("", '.');
}

Culture Culture::FromName(std::string_view name) {
  const std::string tag = NormalisedTag(name);
  if (tag.empty() || tag == "C" || tag == "POSIX") return Invariant();
  // Without a '-' the whole tag is the language.
  const std::string_view language = std::string_view(tag).substr(0, tag.find('-'));
  const bool commaLanguage =
      std::find(kCommaLanguages.begin(), kCommaLanguages.end(), language) != kCommaLanguages.end();
  const bool pointRegion =
      std::find(kPointRegions.begin(), kPointRegions.end(), tag) != kPointRegions.end();
  // Regions match on the whole tag: "de-DE" gets a comma through "de", while "de-CH" is listed and
  // gets a point.
  return Culture(tag, commaLanguage && !pointRegion ? ',' : '.');
}

Culture Culture::FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset, so the search goes on to the next one.
    if (value && *value) return FromName(value);
  }
  return Invariant();
}

const Culture& Culture::Current() {
  return CurrentCulture();
}

void Culture::SetCurrent(Culture culture) {
  CurrentCulture() = std::move(culture);
}

std::string Culture::NumberText(double value) const {
  std::array<char, 32> buffer{};
  // to_chars ignores the C locale and writes the shortest text that reads back as the same double,
  // at most 24 characters, so 32 suffice. With a comma culture 1.5 becomes "1,5"; no thousands
  // separators are added.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text(buffer.data(), result.ptr);
  std::replace(text.begin(), text.end(), '.', decimalSeparator_);
  return text;
}

}  // namespace engine::services
