#include "StoreCheck.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

namespace killtest {

namespace {

const char* const kRecords[] = {"org.flingblade.game.gamedata", "org.flingblade.game.gamestats"};

using Stored = std::map<std::string, nlohmann::json>;

// Every row of the store as JSON values; integrity problems go to findings.
std::optional<Stored> ReadStore(const std::string& file, StoreFindings& findings) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    findings.details.push_back("cannot open: " + std::string(sqlite3_errmsg(db)));
    sqlite3_close(db);
    return std::nullopt;
  }
  Stored stored;
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &check, nullptr);
  const bool sound =
      sqlite3_step(check) == SQLITE_ROW &&
      std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!sound) findings.details.push_back("integrity check failed");
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &rows, nullptr) == SQLITE_OK) {
    while (sqlite3_step(rows) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      switch (sqlite3_column_type(rows, 1)) {
        case SQLITE_INTEGER:
          stored[key] = sqlite3_column_int64(rows, 1);
          break;
        case SQLITE_FLOAT:
          stored[key] = static_cast<float>(sqlite3_column_double(rows, 1));
          break;
        default:
          stored[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
      }
    }
  } else {
    findings.details.push_back("no prefs table: " + std::string(sqlite3_errmsg(db)));
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  if (!sound) return std::nullopt;
  return stored;
}

bool SameValue(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) {
    return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
  }
  return a == b;
}

// The trace's writes per key in order, and the frame of the last completed forced write. A
// headless run delivers a forced write's line at the start of the frame after its Save, so every
// value written two frames or more before that line went with it.
struct Written {
  std::vector<std::pair<long long, nlohmann::json>> values;  // frame, value
};

}  // namespace

StoreFindings CheckStore(const std::string& dataDir, const std::string& trace) {
  StoreFindings findings;
  const std::string file = dataDir + "/prefs.sqlite3";
  for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
      findings.corrupt = true;
      findings.details.push_back("the game set the store aside as " +
                                 entry.path().filename().string());
    }
  }
  std::optional<Stored> stored = ReadStore(file, findings);
  if (!stored) {
    findings.corrupt = true;
    return findings;
  }
  for (const char* record : kRecords) {
    const auto found = stored->find(record);
    if (found == stored->end()) continue;
    const nlohmann::json parsed =
        found->second.is_string()
            ? nlohmann::json::parse(found->second.get<std::string>(), nullptr, false)
            : nlohmann::json();
    if (!parsed.is_object()) {
      findings.corrupt = true;
      findings.details.push_back(std::string(record) + " does not parse as a JSON object");
    }
  }

  std::map<std::string, Written> writes;
  long long committedFrame = -1;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object()) continue;  // the line the kill cut short
    if (line["kind"] == "pref_written") {
      writes[line["key"].get<std::string>()].values.emplace_back(line["frame"].get<long long>(),
                                                                 line["value"]);
    } else if (line["kind"] == "forced_write") {
      committedFrame = line["frame"].get<long long>();
    }
  }
  for (const auto& [key, written] : writes) {
    // The last value that surely went with a completed forced write, and any written after it
    // (a later commit may have reached the file before its line reached the trace).
    size_t firstAllowed = written.values.size();
    for (size_t i = 0; i < written.values.size(); ++i) {
      if (written.values[i].first <= committedFrame - 2) firstAllowed = i;
    }
    if (firstAllowed == written.values.size()) continue;
    const auto found = stored->find(key);
    bool matches = false;
    for (size_t i = firstAllowed; found != stored->end() && i < written.values.size(); ++i) {
      matches = matches || SameValue(found->second, written.values[i].second);
    }
    if (!matches) {
      findings.lost.push_back(key + ": committed " + written.values[firstAllowed].second.dump() +
                              ", file holds " +
                              (found == stored->end() ? "nothing" : found->second.dump()));
    }
  }
  return findings;
}

}  // namespace killtest
