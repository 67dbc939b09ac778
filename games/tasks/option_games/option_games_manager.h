/*
 * Calls run both ways between the two classes: the manager sets up a game and passes it the taps,
 * and the controller keeps the manager to run its routines, set text and stars and report its end.
 * The public references are filled through Reflect, while starsBar and _currentGamePosition are
 * run-time state. The holders of questions, decorations, stars and the burst are emptied by code,
 * so only generated objects belong under them.
 */
#pragma once
// The option games' manager on the game queue: plays its games one after another, each a row
// of picture questions with a star per answer, judges the taps and hands over at the end.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frameworks/sequencers/i_task.h"
#include "games/tasks/option_games/option_game_controller.h"

namespace games::tasks::option_games {

class OptionGamesManager : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(OptionGamesManager, engine::Behaviour)

 public:
  static engine::Ref<OptionGamesManager> Instance;  // the first manager that woke

  // SetupStars destroys all children here before it fills the row.
  engine::Ref<engine::GameObject> starsPanel;
  engine::Ref<engine::GameObject> uiElementsParentGameObject;
  engine::Ref<engine::GameObject> gameElementsGameObject;  // parent of the question objects
  engine::Ref<engine::Image> starsLayoutElementPrefab;
  engine::Ref<engine::Sprite> starColored;
  engine::Ref<engine::Sprite> starGrey;
  engine::Ref<engine::Text> gameTextObject;
  engine::Ref<engine::GameObject> decorationsParentGameObject;
  // Controllers are used by pointer and their routines capture this, so the vector must not grow
  // or shrink while a game is played.
  std::vector<OptionGameController> games;
  engine::Ref<engine::AudioClip> CorrectAnswerAudioClip;
  engine::Ref<engine::AudioSource> SoundEffects;
  engine::Ref<engine::GameObject> particleSystemPlaceHolder;

  // Index = question number, as long as every star could be created.
  std::vector<engine::Ref<engine::Image>> starsBar;
  int _currentGamePosition = -1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  void NextGame();
  void SetupCurrentGame();
  void SetupTextPosition();
  void SetQuestionText(const std::string& text);
  void SetupStars(int count);
  void ClearStars();
  void PaintGreyStar(int index);
  void SetupDecorations(const std::vector<Decoration>& decorations);
  void ClearDecorations();
  void ClearGameElements();
  OptionGameController* GetCurrentGame();
  int GetCorrectAnswerOfCurrentQuestion();
  engine::Vector3 GetCurrentCorrectAnswerPosition();
  void PlayCorrectAnswerAudio();
  void CurrentGameFinished(OptionGameController* game);
  bool CheckTaskComplete() override { return _currentGamePosition >= static_cast<int>(games.size()); }
  void TaskCompleted();
  engine::GameObject* ParticleSystemPlaceholder() const { return particleSystemPlaceHolder.get(); }
  // Set it before SetupGame, which puts the burst under the holder it finds then.
  void SetParticleSystemPlaceholder(engine::GameObject* g) { particleSystemPlaceHolder = g; }

  static void Reflect(engine::Reflector<OptionGamesManager>& r);
};

}  // namespace games::tasks::option_games
