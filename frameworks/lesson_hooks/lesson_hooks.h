#pragma once
// The lesson result hooks: the one way a lesson game records its run in the lesson statistics.
// A game calls its own hooks; nothing drives them for it. The standard bodies below are what
// every implementor uses unless its own rules say otherwise.
#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"

namespace frameworks::lesson_hooks {

class ILessonTimeObservable {
 public:
  virtual ~ILessonTimeObservable() = default;
  // A new run begins (clears the points of any earlier run).
  virtual void RegisterLessonStart() = 0;
  // The run is complete: record and send.
  virtual void RegisterLessonEnd() = 0;
};

class ILessonScoreObservable {
 public:
  virtual ~ILessonScoreObservable() = default;
  virtual int MaxScore() const = 0;
  virtual void SetMaxScore(int value) = 0;
  virtual void RegisterAnswer(bool isAnswerRight) = 0;
};

class ILessonStatsObservable : public ILessonTimeObservable, public ILessonScoreObservable {};

// The standard bodies of the hooks and of the pause-and-resume handler.
struct StandardLessonHooks {
  static void RegisterLessonStart() { core::lesson_stats::LessonStatistic::SetStartLessonTime(); }
  static void RegisterAnswer(bool isAnswerRight) {
    if (!isAnswerRight) return;  // a wrong answer never removes a point
    core::lesson_stats::LessonStatistic::SetScore(1);
    core::lesson_stats::LessonStatistic::SetRight(true);
  }
  static void RegisterLessonEnd() {
    core::lesson_stats::LessonStatistic::SetLessonDurationWithEndLessonTime();
    core::lesson_stats::ServerRequests::PostStatistics(true);
  }
  // Paused or resumed alike: the record holds the duration up to the last pause.
  static void OnApplicationPause() { core::lesson_stats::LessonStatistic::SetLessonDurationWithEndLessonTime(); }
};

}  // namespace frameworks::lesson_hooks
