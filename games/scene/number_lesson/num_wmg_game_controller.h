#pragma once
// The number lesson: one number taught in four scenes played in order (introduction, a
// mini-game, find the objects, the end), moved on by the Next button once a scene is done, and
// started again by Replay at the end. It records no lesson statistics.
#include <optional>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/sequencers/i_task.h"
#include "games/scene/number_lesson/num_scenes.h"

namespace games::scene::number_lesson {

class NumWMGGameController : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(NumWMGGameController, engine::Behaviour)

 public:
  // The live controller; a newer one destroys the one before.
  static engine::Ref<NumWMGGameController> Instance;

  engine::Ref<engine::GameObject> UIElements;
  engine::Ref<engine::GameObject> clickablePrefab;
  float _animationSpeed = 1;
  float _delayBetweenAnims = 0.5f;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Button> _replayButton;
  engine::Ref<engine::TextMesh3D> textObject;
  engine::Ref<engine::ParticleSystem> correctAnswerParticlePrefab;
  engine::Ref<engine::GameObject> correctAnswerParticlesParent;
  engine::Ref<engine::ParticleSystem> endGameParticle;
  NumWMGConstructor _constructor;
  int currentScene = 0;

  float AnimSpeed() const { return _animationSpeed; }
  float DelayBetweenAnims() const { return _delayBetweenAnims; }
  int CurrentScene() const { return currentScene; }
  engine::TextMesh3D* TextObject() const { return textObject.get(); }
  engine::GameObject* ClickablePrefab() const { return clickablePrefab.get(); }
  bool changingScene() const { return changing_; }

  void Awake() override;
  void Start() override;

  void SetNextButtonEnabled(bool enabled);
  engine::GameObject* Create(const engine::GameObject* original);
  void NextScene();
  void Replay();
  engine::Task<void> PlayCorrectAnswerParticle(engine::GameObject* object, std::optional<engine::Vector3> size = {});
  void StopCorrectAnswerParticle();
  void PlayEndGameParticle();
  void StopEndGameParticle();
  // The authoring-time check of the chosen mini-game's and the find scene's lists.
  void OnValidate();

  bool CheckTaskComplete() override { return currentScene == 3; }
  void TaskCompleted();

  static void Reflect(engine::Reflector<NumWMGGameController>& r);

 private:
  static engine::Task<void> ChangeScene(engine::Ref<NumWMGGameController> self);
  bool changing_ = false;
};

}  // namespace games::scene::number_lesson
