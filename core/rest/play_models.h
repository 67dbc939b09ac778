/*
 * Each record names its members once, in a static Fields template that hands a visitor f the wire
 * key and a reference to the member. Because self is deduced, one list serves both a const record
 * being written and a mutable one being filled. The key is the string literal, so renaming a
 * member leaves the wire format alone, while a member missing from Fields is invisible to the
 * visitor.
 */
#pragma once
// Wire records of play and rewards: statistics, leaderboard, daily visit, outfit items, version.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/text/date_time.h"

namespace core::rest {

struct StatisticData {
  int playerId = 0;
  int exerciseId = 0;
  // Kept as text, so nothing here parses or checks it; whoever fills it must produce the format
  // itself.
  std::optional<std::string> createdDate;  // "yyyy-MM-ddTHH:mm:ss"
  int spentTime = 0;
  int score = 0;
  bool isRight = false;
  static void Fields(auto& self, auto& f) {
    f("playerId", self.playerId);
    f("exerciseId", self.exerciseId);
    f("createdDate", self.createdDate);
    f("spentTime", self.spentTime);
    f("score", self.score);
    f("isRight", self.isRight);
  }
};

struct LeaderboardData {
  // Both ids are 64-bit here, though StatisticData's playerId is an int: copying one across would
  // cut values above 2147483647.
  std::int64_t playerId = 0;
  std::int64_t peopleId = 0;
  int spentTime = 0;
  int score = 0;
  int playerPosition = 0;
  bool currentPlayer = false;
  static void Fields(auto& self, auto& f) {
    f("playerId", self.playerId);
    f("peopleId", self.peopleId);
    f("spentTime", self.spentTime);
    f("score", self.score);
    f("playerPosition", self.playerPosition);
    f("currentPlayer", self.currentPlayer);
  }
};

struct DailyRewardData {
  int id = 0;
  int playerId = 0;
  engine::text::DateTime visitDate;
  // A position, not an amount: 3 means the third reward, not three coins. The default 0 lies
  // outside the series.
  int coins = 0;  // which reward of the series is due today, from 1
  static void Fields(auto& self, auto& f) {
    f("id", self.id);
    f("playerId", self.playerId);
    f("visitDate", self.visitDate);
    f("coins", self.coins);
  }
};

struct OutfitItemData {
  int id = 0;
  std::optional<std::string> name;
  // Text, so convert it before comparing or adding: as strings, "100" sorts before "20".
  std::optional<std::string> price;
  static void Fields(auto& self, auto& f) {
    f("id", self.id);
    f("name", self.name);
    f("price", self.price);
  }
};

struct AppVersionData {
  std::optional<std::string> version;
  static void Fields(auto& self, auto& f) { f("version", self.version); }
};

struct PlayerStatisticData {
  std::int64_t id = 0;
  std::optional<std::string> name;
  int totalScore = 0;
  double totalSpentTime = 0;
  // Stored as received, not derived: changing totalScore locally leaves averageScore as it was.
  double averageScore = 0;
  double averageSpentTime = 0;
  int isRightCount = 0;
  int isNotRightCount = 0;
  static void Fields(auto& self, auto& f) {
    f("id", self.id);
    f("name", self.name);
    f("totalScore", self.totalScore);
    f("totalSpentTime", self.totalSpentTime);
    f("averageScore", self.averageScore);
    f("averageSpentTime", self.averageSpentTime);
    f("isRightCount", self.isRightCount);
    f("isNotRightCount", self.isNotRightCount);
  }
};

// The world's quest record, reply of the daily random quest.
struct QuestView {
  int id = 0;
  std::optional<std::string> playerQuestId;
  std::optional<std::string> name;
  int initialStage = 0;
  int finalStage = 0;
  int allowedStepStage = 0;
  std::optional<std::string> type;
  // The three times are plain optional text, unlike DailyRewardData's visitDate, so they need
  // parsing before any date arithmetic.
  std::optional<std::string> startTime;
  std::optional<std::string> changeStageTime;
  std::optional<std::string> endTime;
  int currentStage = 0;
  std::optional<std::string> status;
  static void Fields(auto& self, auto& f) {
    f("id", self.id);
    f("playerQuestId", self.playerQuestId);
    f("name", self.name);
    f("initialStage", self.initialStage);
    f("finalStage", self.finalStage);
    f("allowedStepStage", self.allowedStepStage);
    f("type", self.type);
    f("startTime", self.startTime);
    f("changeStageTime", self.changeStageTime);
    f("endTime", self.endTime);
    f("currentStage", self.currentStage);
    f("status", self.status);
  }
};

}  // namespace core::rest
