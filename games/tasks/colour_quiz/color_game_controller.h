#pragma once
// The colour quiz: the child pages through learning pages with Previous and Next, then answers
// question pages by choosing one of the page's objects and pressing Check. A right choice
// bursts and shows Next after 2 s; a wrong one shakes. Leaving page 13 ends the lesson; after
// the last page a reload button starts again. Pages are the controller's own children, apart
// from the last `SubtractElements` of them.
#include <memory>
#include <string>
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/sequencers/i_task.h"
#include "frameworks/tasks/random_holder.h"

namespace games::tasks::colour_quiz {

class ColorGameController : public engine::Behaviour,
                            public frameworks::sequencers::ITask,
                            public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(ColorGameController, engine::Behaviour)

 public:
  // The page whose Next press ends the lesson.
  static constexpr int kLastLessonPage = 13;

  ColorGameController();

  frameworks::tasks::RandomHolder RandomHolder;
  int currentLevelPos = -1;
  engine::Ref<engine::GameObject> UIElements;
  engine::Ref<engine::TextMesh3D> _mainTextObject;
  engine::Ref<engine::Button> _previousButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Button> _checkButton;
  engine::Ref<engine::Button> _reloadButton;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  std::vector<core::localization::LocalizedString> Texts;
  int _questionnireStartIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> _questionnaireCorrectGameObjects;
  int SubtractElements = 0;
  engine::Ref<engine::GameObject> _chosenObject;
  engine::Ref<engine::GameObject> _hoveredObject;
  bool correct = true;  // no wrong check in this play-through
  engine::Ref<engine::GameObject> endPS;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void nextImg();
  void Previous();
  void CheckIfCorrectSelected();
  void ReloadGame();
  engine::GameObject* CurrentLevelObject() const { return PageAt(currentLevelPos); }

  bool CheckTaskComplete() override;
  void TaskCompleted();

  void RegisterLessonStart() override;
  void RegisterAnswer(bool isAnswerRight) override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return static_cast<int>(_questionnaireCorrectGameObjects.size()); }
  void SetMaxScore(int) override {}

  int PageCount() const;
  engine::GameObject* PageAt(int index) const;

  static void Reflect(engine::Reflector<ColorGameController>& r);

 private:
  void Initialize();
  bool OnQuestionPage(int index) const { return index >= _questionnireStartIndex; }
  void ShowPage(int index);
  void RevertChosenAndHoveredObjects();
  void WhitenPage();
  void DimOthers(engine::GameObject* except);
  void Wait(float seconds);
  void ClearBurst();

};

}  // namespace games::tasks::colour_quiz
