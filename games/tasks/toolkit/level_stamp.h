#pragma once
// When the level on screen began, on both clocks. A successful post clears the lesson record;
// a game that posts after every level writes its level's own start back before the next post.
#include "engine/text/date_time.h"

namespace games::tasks {

class LevelStamp {
 public:
  // The level on screen begins now.
  void Take();
  // Unless the record already holds an earlier start (its last post failed or none was sent),
  // the record's start becomes this level's start. Score and answers are kept.
  void ApplyToRecord() const;
  bool taken() const { return taken_; }
  float gameTime() const { return gameTime_; }

 private:
  bool taken_ = false;
  float gameTime_ = 0;
  engine::text::DateTime wall_{};
};

}  // namespace games::tasks
