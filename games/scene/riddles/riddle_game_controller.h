#pragma once
// The riddle game of the game queue: each riddle's text and picture over picture options; the
// right tap bursts particles at the option, shows the answer, and the next riddle follows; a
// wrong tap does nothing. After the last riddle the interface hides and the queue is told.
#include <vector>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frameworks/sequencers/i_task.h"
#include "frameworks/utility/position_2d.h"
#include "games/scene/riddles/option_object.h"
#include "games/scene/riddles/riddle.h"

namespace games::scene::riddles {

enum class AnimType { Fade = 0, Scale = 1 };

class RiddleGameController : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(RiddleGameController, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> UIElements;
  engine::Ref<engine::Text> QuestionText;
  engine::Ref<engine::Text> AnswerText;
  engine::Ref<engine::Image> QuestionImage;
  bool IsOptionsStatic = false;
  AnimType _animType = AnimType::Fade;
  float animDuration = 0.5f;
  float delayBetweenAnims = 1.f;
  float optionsScale = 1.f;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  std::vector<Riddle> _riddles;
  std::vector<frameworks::utility::Position2D> optionPositions;

  std::vector<engine::Ref<OptionObject>> OptionObjects;
  std::vector<engine::Ref<engine::Object>> FirstGroupToAnimate;
  std::vector<engine::Ref<engine::Object>> SecondGroupToAnimate;
  bool isAnimating = false;
  int currentRiddle = -1;

  void Start() override;
  engine::Task<void> Initialize();
  engine::Task<void> NextRiddle();
  engine::Task<void> AnimIn(std::vector<engine::Ref<engine::Object>>* objects);
  engine::Task<void> AnimOut(std::vector<engine::Ref<engine::Object>>* objects);
  engine::Task<void> FadeInObjects(std::vector<engine::Ref<engine::Object>>* objects);
  engine::Task<void> FadeOutObjects(std::vector<engine::Ref<engine::Object>>* objects);
  engine::Task<void> ScaleInObjects(std::vector<engine::Ref<engine::Object>>* objects);
  engine::Task<void> ScaleOutObjects(std::vector<engine::Ref<engine::Object>>* objects);
  engine::Task<void> ShowAnswer();
  engine::Task<void> HideAnswer();
  engine::Task<void> ObjectClicked(int clickedID, engine::Vector3 position);
  void SetCurrentRiddle();
  void SetCurrentRiddleText();
  void RecalculateOptionsCollider();
  void TaskCompleted();
  bool CheckTaskComplete() override { return currentRiddle == static_cast<int>(_riddles.size()); }

  static void Reflect(engine::Reflector<RiddleGameController>& r);

 private:
  // One show or hide: t from `from` towards `to` by frame time / animDuration, a step at once and
  // one after each frame, until it arrives.
  engine::Task<void> Ramp(std::vector<engine::Ref<engine::Object>>* objects, float from, float to, bool fade);
  const Riddle* Current() const;
};

}  // namespace games::scene::riddles

template <>
struct engine::EnumNames<games::scene::riddles::AnimType> {
  static const std::vector<std::pair<games::scene::riddles::AnimType, const char*>>* Get() {
    using games::scene::riddles::AnimType;
    static const std::vector<std::pair<AnimType, const char*>> names = {{AnimType::Fade, "Fade"}, {AnimType::Scale, "Scale"}};
    return &names;
  }
};
