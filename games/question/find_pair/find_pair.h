#pragma once
// Link the pairs: two groups of pictures, side by side or one above the other; a tap on a
// picture of each group links them with a bar, a tap on a linked one unlinks it.
#include <utility>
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

namespace games::question::find_pair {

enum class VorH : int { Vertical = 0, Horizontal = 1 };

struct Img {
  bool HaveTransaction = false;
  int CurrentPairIndex = -1;
  int Index = 0;
  engine::Ref<engine::Transform> Line;
  engine::Ref<engine::Transform> BackFon;
  bool InFirstColumn = false;
  engine::Vector2 Position{0, 0};
  bool DoNotHavePair = false;
  bool Resize = false;
  int CorrectPairId = 0;
  int Id = 0;
  engine::Ref<engine::Sprite> Sprite;
  engine::Vector2 ImgSize{0, 0};

  static void Reflect(engine::Reflector<Img>& r);
};

class FindPair : public IGame {
 public:
  static constexpr const char* PictureLayer = "Top Layer";

  VorH VerticalOrHorizontal = VorH::Vertical;
  engine::Vector2 Margin{0, 0};
  engine::Vector2 StartPos{0, 0};
  engine::Vector2 DefaultImageSize{2, 2};
  std::vector<Img> Images1;
  std::vector<Img> Images2;
  engine::Ref<engine::Sprite> LineSprite;
  engine::Ref<engine::Transform> _line;
  engine::Ref<engine::GameObject> ImageBackFon;
  bool SelectImg = false;
  Img* LastClickedImage = nullptr;  // one of the groups' own entries
  engine::Color LineColor = engine::Color::white();
  engine::Ref<GameConstructor> gameConstructor;
  engine::Ref<engine::GameObject> parentObject;
  std::vector<engine::Ref<engine::Renderer>> animatedObjects;
  bool canMakeLine = false;
  engine::Ref<engine::GameObject> miscellaneousObjects;

  IGame* Init(GameConstructor* constructor, engine::GameObject* parent);
  void ChangeStateAfterAnswer() override { canMakeLine = false; }
  bool CheckAnswer() override;
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;
  // A tap on a picture: the highlight, then the link.
  void ChildButton(Img& img);
  void CheckTransaction(Img& img);
  void MakeTransaction(Img& first, Img& second);
  void RemoveTransaction(Img& img);
  void CheckAllHavePairs();
  void SetElementsID();
  // The bar's angle about z, in (-90, 90] degrees, for the direction between two pictures.
  static float BarAngle(engine::Vector2 d);

  static void Reflect(engine::Reflector<FindPair>& r);

 private:
  void CreateHalfScene(std::vector<Img>& group, bool first);
  std::vector<Img>& Other(const Img& img) { return img.InFirstColumn ? Images2 : Images1; }
};

}  // namespace games::question::find_pair

template <>
struct engine::EnumNames<games::question::find_pair::VorH> {
  static const std::vector<std::pair<games::question::find_pair::VorH, const char*>>* Get() {
    using V = games::question::find_pair::VorH;
    static const std::vector<std::pair<V, const char*>> n{{V::Vertical, "Vertical"}, {V::Horizontal, "Horizontal"}};
    return &n;
  }
};
