/*
 * Runs one picture-choice game from its first frame to its report to the game queue. Start wires
 * each picture's tap to OnAnswer; the first right tap records the answer, starts the level-end
 * events and sets a timer for Finish. The flags answered_ and done_ go from false to true and are
 * not reset here, so one object plays through once.
 */
#include "frameworks/sequencers/sample_queue_game.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frameworks/sequencers/game_manager.h"
#include "frameworks/tasks/level_event.h"
#include "frameworks/utility/clickable.h"
#include "frameworks/utility/timeout.h"

namespace frameworks::sequencers {

KL_REGISTER(SampleQueueGame)

namespace {

// Gathered anew on each call and used at once, so no raw pointer is kept between level start and
// level end. Inactive objects are included.
std::vector<tasks::ILevelEvent*> LevelEvents(engine::GameObject* root) {
  std::vector<tasks::ILevelEvent*> out;
  for (engine::Component* c : root->GetComponentsInChildren<engine::Component>(true))
    if (auto* e = dynamic_cast<tasks::ILevelEvent*>(c)) out.push_back(e);
  return out;
}

}  // namespace

// On the first frame of the game: its pictures have woken, so their level tweens can run.
void SampleQueueGame::Start() {
  engine::Ref<SampleQueueGame> self(this);
  for (auto* pic : GetComponentsInChildren<utility::Clickable>(true)) {
    // The tag is read once and copied into the callback, so retagging a picture later does not
    // change its answer.
    const bool right = pic->CompareTag(RightTag);
    pic->SetCallback([self, right] {
      if (self) self->OnAnswer(right);
    });
  }
  if (startsLesson) RegisterLessonStart();
  if (actions) action_queue::QueueLauncher::SetThisQueue(actions.get());
  for (auto* e : LevelEvents(gameObject())) e->OnLevelStart();
}

void SampleQueueGame::OnApplicationPause(bool) { lesson_hooks::StandardLessonHooks::OnApplicationPause(); }

void SampleQueueGame::OnAnswer(bool right) {
  if (answered_ || !right) return;  // a wrong picture counts nothing; the child tries again
  // Set before the delay begins: a second right tap during endDelay would otherwise score again
  // and schedule another Finish.
  answered_ = true;
  RegisterAnswer(true);
  for (auto* e : LevelEvents(gameObject())) e->OnLevelEnd();
  engine::Ref<SampleQueueGame> self(this);
  utility::Timeout::Set(this, endDelay, [self] {
    if (self) self->Finish();
  });
}

void SampleQueueGame::Finish() {
  // Set before the queue is told, so CheckTaskComplete already returns true when
  // CurrentGameFinished receives this game.
  done_ = true;
  action_queue::QueueLauncher::CancelAction();  // this game's action ends
  if (endsLesson) RegisterLessonEnd();
  if (GameManager* queue = GameManager::GetInstance())
    queue->CurrentGameFinished(this);
  else
    engine::Log::Error("SampleQueueGame: no game queue to report to");
}

void SampleQueueGame::Reflect(engine::Reflector<SampleQueueGame>& r) {
  r.Field("startsLesson", &SampleQueueGame::startsLesson)
      .Field("endsLesson", &SampleQueueGame::endsLesson)
      .Field("actions", &SampleQueueGame::actions)
      .Field("endDelay", &SampleQueueGame::endDelay);
}

}  // namespace frameworks::sequencers
