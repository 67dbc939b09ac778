#pragma once
// Lesson runs that have not reached the backend yet, kept in a small file of the app data folder
// (replaced atomically, like the preference store), oldest first, so a run survives a failed
// post, a restart and a sign-out and is sent once, in order, under the player who played it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/rest/play_models.h"

namespace core::lesson_stats {

struct PendingStatistic {
  std::uint64_t id = 0;           // unique within the outbox
  std::optional<int> playerId;    // who played it; none only when no profile was loaded then
  rest::StatisticData body;       // playerId inside is filled from the field above when sent
  int refusals = 0;               // times the backend answered without taking it
};

class StatisticsOutbox {
 public:
  static constexpr const char* kFileName = "statistics-outbox.json";
  // Beyond this the oldest run is given up (logged): the file stays small whatever happens.
  static constexpr std::size_t kCapacity = 200;

  static std::filesystem::path Path();
  // Missing: empty. Unreadable: set aside (logged, nothing lost) and empty.
  static std::vector<PendingStatistic> Load();
  // False (logged) when the file could not be written; an empty outbox removes the file.
  static bool Save(const std::vector<PendingStatistic>& entries);
  static bool HasPending();

  // Appends a run of that player with a fresh id and returns it; none (logged) when it could not
  // be stored.
  static std::optional<PendingStatistic> Append(rest::StatisticData body, std::optional<int> playerId = std::nullopt);
  // Replaces the entry with the same id, if it is still there.
  static void Update(const PendingStatistic& entry);
  // False (logged) when the file could not be written.
  static bool Remove(std::uint64_t id);
};

}  // namespace core::lesson_stats
