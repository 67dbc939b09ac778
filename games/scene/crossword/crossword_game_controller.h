#pragma once
// The alphabet crossword: a grid of boxes that hide their letters and two lines of tiles with
// the 33 capital letters of the Russian alphabet. A tile dropped on the box of its letter
// reveals it; when every box shows its letter the run is posted and an end panel grows in.
#include <vector>
#include <string>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/sequencers/i_task.h"
#include "games/scene/crossword/letter_object.h"

namespace games::scene::crossword {

class CrosswordGameController : public engine::Behaviour,
                                public frameworks::sequencers::ITask,
                                public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(CrosswordGameController, engine::Behaviour)

 public:
  static constexpr const char* Alphabet = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  static constexpr int FirstLineCount = 17;  // А to П; Р to Я go on the second line

  // The live controller; a newer one destroys the one before.
  static engine::Ref<CrosswordGameController> Instance;

  engine::Ref<LetterObject> _letterPrefab;
  engine::Ref<engine::GameObject> line1;
  engine::Ref<engine::GameObject> line2;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::GameObject> UIElements;
  engine::Ref<engine::GameObject> LettersParent;
  engine::Ref<engine::GameObject> EndGameUI;
  engine::Ref<engine::GameObject> LetterBoxesParent;
  float animSpeed = 1;
  // The panel the scene's start control hides (StartGame's argument there).
  engine::Ref<engine::GameObject> startPanel;

  std::vector<engine::Ref<LetterObject>> _lettersToFind;  // every box once
  int lettersFound = 0;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void StartGame(engine::GameObject* playButtonParent);
  // After the end: a fresh set of tiles and every box hidden again. While the end sequence
  // still runs, the restart waits for it; tiles still there are replaced, never doubled.
  void Restart();
  void InitLetters();
  void DeleteLetters();
  void AddLetterToFind(LetterObject* box);
  void LetterFound();
  engine::Vector2 LetterBoxColliderSize() const;
  size_t TileCount() const;
  bool endSequenceRunning() const { return endRunning_; }
  bool restartPending() const { return restartPending_; }

  bool CheckTaskComplete() override;
  void TaskCompleted();
  void RegisterLessonStart() override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return 1; }
  void SetMaxScore(int) override {}
  void RegisterAnswer(bool isAnswerRight) override;

  static void Reflect(engine::Reflector<CrosswordGameController>& r);

 private:
  void StartFromPanel() { StartGame(startPanel.get()); }
  void RestartNow();
  static engine::Task<void> EndSequence(engine::Ref<CrosswordGameController> self);
  bool endRunning_ = false;
  bool restartPending_ = false;
};

}  // namespace games::scene::crossword
