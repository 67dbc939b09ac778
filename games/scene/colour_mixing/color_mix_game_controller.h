#pragma once
// Colour mixing: a question names a colour in that colour; the child takes paint from the pots
// with the pipette and pours two colours into the bowl. The right mixture scores and the next
// colour is asked; a wrong one shows the wrong-answer text. After the last colour the end objects
// appear and the run is posted.
#include <vector>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/sequencers/i_task.h"
#include "games/scene/colour_mixing/color_mix_pointer.h"
#include "games/scene/colour_mixing/color_mixer.h"
#include "games/scene/colour_mixing/colors.h"

namespace games::scene::colour_mixing {

class ColorMixGameController : public engine::Behaviour,
                               public frameworks::sequencers::ITask,
                               public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(ColorMixGameController, engine::Behaviour)

 public:
  // The controller that started last (an older one is destroyed); reads as gone once it is.
  static engine::Ref<ColorMixGameController> Instance;

  engine::Ref<engine::GameObject> pipettePrefab;
  engine::Ref<ColorMixer> _colorMixer;
  std::vector<ColorsEnum> colorsToMix;
  engine::Ref<engine::Text> wrongAnswerSprite;  // the text shown on a wrong mixture
  engine::Ref<engine::GameObject> UIElements;
  engine::Ref<engine::Text> QuestionText;
  std::vector<engine::Ref<engine::GameObject>> endObjects;
  engine::Ref<engine::GameObject> introObject;

  engine::Ref<ColorMixPointer> pipette;
  bool isAnimating = false;
  int currentColorIndex = 0;
  bool _isPlaying = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Shows the game over its intro object.
  void StartGame();
  void Replay();
  void Init();
  void SetQuestionText();
  ColorsEnum GetCurrentColorToMix() const;
  void NextColor();
  bool CheckTaskComplete() override { return currentColorIndex >= static_cast<int>(colorsToMix.size()); }
  void TaskCompleted();
  engine::Task<void> WrongAnswerEffect();
  ColorMixer* GetColorMixer() const { return _colorMixer.get(); }
  ColorMixPointer* GetPipette() const { return pipette.get(); }

  void RegisterLessonStart() override { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }
  void RegisterLessonEnd() override { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }
  int MaxScore() const override { return static_cast<int>(colorsToMix.size()); }
  void SetMaxScore(int) override {}
  void RegisterAnswer(bool isAnswerRight) override { frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight); }

  static void Reflect(engine::Reflector<ColorMixGameController>& r);

 private:
  void OnTap();
  bool tapPending_ = false;
};

}  // namespace games::scene::colour_mixing
