/*
 * Stores the waiting runs as one JSON document with a "runs" array and caches nothing between
 * calls, so the file is the only state. Append, Update and Remove each load the whole list, change
 * it and save it back, so two of them must not overlap. Load answers a broken file with an empty
 * list after asking for it to be set aside. Save deletes the file when the list is empty, which
 * lets HasPending go by the file's existence alone.
 */
#include "core/lesson_stats/statistics_outbox.h"

#include <algorithm>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/app_data.h"
#include "engine/storage/file_io.h"

namespace core::lesson_stats {

namespace {
constexpr std::size_t kMaxFileBytes = 1 << 20;

nlohmann::json ToJson(const PendingStatistic& e) {
  const rest::StatisticData& b = e.body;
  return {{"id", e.id},
          {"playerId", e.playerId ? nlohmann::json(*e.playerId) : nlohmann::json(nullptr)},
          {"exerciseId", b.exerciseId},
          {"createdDate", b.createdDate ? nlohmann::json(*b.createdDate) : nlohmann::json(nullptr)},
          {"spentTime", b.spentTime},
          {"score", b.score},
          {"isRight", b.isRight},
          {"refusals", e.refusals}};
}

// Each key is required: at() throws on a missing one and get() on a type it cannot convert. Null
// is accepted only for playerId and createdDate.
PendingStatistic FromJson(const nlohmann::json& j) {
  PendingStatistic e;
  e.id = j.at("id").get<std::uint64_t>();
  if (!j.at("playerId").is_null()) e.playerId = j.at("playerId").get<int>();
  e.body.exerciseId = j.at("exerciseId").get<int>();
  if (!j.at("createdDate").is_null()) e.body.createdDate = j.at("createdDate").get<std::string>();
  e.body.spentTime = j.at("spentTime").get<int>();
  e.body.score = j.at("score").get<int>();
  e.body.isRight = j.at("isRight").get<bool>();
  e.refusals = j.at("refusals").get<int>();
  // Append numbers entries from 1, so 0 can only mean that no id was given.
  if (e.id == 0) throw std::invalid_argument("an entry without an id");
  return e;
}
}  // namespace

std::filesystem::path StatisticsOutbox::Path() { return engine::AppData::Folder() / kFileName; }

std::vector<PendingStatistic> StatisticsOutbox::Load() {
  const std::filesystem::path path = Path();
  const engine::FileText file = engine::ReadFileText(path, kMaxFileBytes);
  if (file.status == engine::FileStatus::Missing) return {};
  std::vector<PendingStatistic> out;
  try {
    // Thrown inside the try so that a failed read takes the same path as a failed parse.
    if (!file.ok()) throw std::runtime_error(file.error);
    const nlohmann::json doc = nlohmann::json::parse(file.text);
    for (const auto& j : doc.at("runs")) out.push_back(FromJson(j));
  } catch (const std::exception& e) {
    engine::Log::Errorf("Statistics outbox {} cannot be read ({}); it is set aside", path.string(), e.what());
    engine::SetAsideUnreadable(path, "statistics outbox");
    // Entries parsed before the bad one are not returned either: the file counts as a whole.
    return {};
  }
  return out;
}

bool StatisticsOutbox::Save(const std::vector<PendingStatistic>& entries) {
  const std::filesystem::path path = Path();
  if (entries.empty()) {
    std::error_code ec;
    // With an error_code, remove does not throw, and a file that is already gone is no error, so
    // saving an empty list twice succeeds.
    std::filesystem::remove(path, ec);
    if (ec) engine::Log::Errorf("Statistics outbox {} cannot be removed: {}", path.string(), ec.message());
    return !ec;
  }
  if (!engine::AppData::EnsureFolder()) return false;
  nlohmann::json runs = nlohmann::json::array();
  for (const auto& e : entries) runs.push_back(ToJson(e));
  const nlohmann::json doc = {{"runs", std::move(runs)}};
  const engine::WriteResult written = engine::WriteFileAtomic(path, doc.dump());
  if (!written) engine::Log::Errorf("Statistics outbox {} cannot be written: {}", path.string(), written.error);
  return written.ok;
}

bool StatisticsOutbox::HasPending() {
  std::error_code ec;
  return std::filesystem::exists(Path(), ec);
}

std::optional<PendingStatistic> StatisticsOutbox::Append(rest::StatisticData body, std::optional<int> playerId) {
  std::vector<PendingStatistic> entries = Load();
  PendingStatistic e;
  e.playerId = playerId;
  // The new id is the highest stored one plus one: 3 and 7 give 8, an empty outbox gives 1. Once 7
  // is removed it can be given out again, so an id names a run only while its entry is stored.
  for (const auto& other : entries) e.id = std::max(e.id, other.id);
  ++e.id;
  e.body = std::move(body);
  entries.push_back(e);
  if (entries.size() > kCapacity) {
    // This refers to the front element itself, so the log line has to come before the erase. A
    // full outbox of 200 grows to 201 here and drops back to 200.
    const PendingStatistic& dropped = entries.front();
    engine::Log::Errorf("Statistics outbox is full: the oldest run (lesson {}, {}) is given up", dropped.body.exerciseId,
                        dropped.body.createdDate.value_or(""));
    entries.erase(entries.begin());
  }
  if (!Save(entries)) return std::nullopt;
  return e;
}

void StatisticsOutbox::Update(const PendingStatistic& entry) {
  std::vector<PendingStatistic> entries = Load();
  auto it = std::find_if(entries.begin(), entries.end(), [&](const PendingStatistic& e) { return e.id == entry.id; });
  if (it == entries.end()) return;
  *it = entry;
  Save(entries);
}

bool StatisticsOutbox::Remove(std::uint64_t id) {
  std::vector<PendingStatistic> entries = Load();
  // An unknown id removes nothing, yet the list is still saved and the result tells whether that
  // worked.
  std::erase_if(entries, [id](const PendingStatistic& e) { return e.id == id; });
  return Save(entries);
}

}  // namespace core::lesson_stats
