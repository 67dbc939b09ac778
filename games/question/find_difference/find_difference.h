#pragma once
// Find the differences: a picture twice, the copy with a random set of difference overlays;
// the child marks the copy, a tap on a mark takes it away. Right when each mark lies on its own
// shown difference.
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "games/question/i_game.h"

namespace games::question {
class GameConstructor;
}

namespace games::question::find_difference {

class ClickEvent;

struct Dif {
  engine::Ref<engine::Transform> Point;
  int PointId = -1;
};

class FindDifference : public IGame {
 public:
  engine::Ref<engine::Sprite> Image;
  int NumberOfDifferences = 1;
  engine::Ref<engine::Sprite> pointSprite;
  engine::Color PointColor = engine::Color::white();
  std::vector<Dif> Points;
  std::vector<engine::Ref<ClickEvent>> ClickEvents;
  engine::Vector2 ImageSize{4, 4};
  engine::Vector2 OriginalImagePos{0, 0};
  engine::Vector2 ImageWithDifferencePos{0, 0};
  engine::Vector2 _scaleImg{0, 0};
  engine::Vector3 pointSize{1, 1, 1};
  engine::Ref<engine::GameObject> pointObject;
  engine::Ref<engine::GameObject> ImageWithDifferencePref;
  engine::Ref<GameConstructor> gameConstructor;
  engine::Ref<engine::GameObject> parentObject;
  std::vector<engine::Ref<engine::Renderer>> animatedObjects;
  bool canClick = false;

  IGame* Init(GameConstructor* constructor, engine::GameObject* parent);
  void CreateStartScene();
  // `count` of `indexes` drawn at random, in their order (all of them when there are not more).
  static std::vector<int> ShuffleIndex(int count, const std::vector<int>& indexes);
  // The per-frame tap step.
  void Tap();
  void ChangeStateAfterAnswer() override { canClick = false; }
  bool CheckAnswer() override;
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;

  static void Reflect(engine::Reflector<FindDifference>& r);

 private:
  void UpdateNext();
};

}  // namespace games::question::find_difference
