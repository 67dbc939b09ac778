#pragma once
// The game queue: its children are games shown one at a time; a finished game reports with
// CurrentGameFinished and the next child is shown.
#include "engine/core/component.h"
#include "frameworks/sequencers/i_task.h"

namespace frameworks::sequencers {

class GameManager : public engine::Behaviour {
  KL_COMPONENT(GameManager, engine::Behaviour)

 public:
  static constexpr const char* ExitButtonTemplate = "ToLauncher Button";

  int currentGamePos = 0;  // sibling index after the game being played

  static GameManager* GetInstance() { return Registered().get(); }

  void Awake() override;
  void Start() override;
  void CurrentGameFinished(ITask* game);

  static void Reflect(engine::Reflector<GameManager>&) {}

 private:
  void NextGame();
  // A function-local static: it goes before the handle registry does at exit.
  static engine::Ref<GameManager>& Registered();
};

}  // namespace frameworks::sequencers
