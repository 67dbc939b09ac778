/*
 * Lays out two groups of pictures and lets the player join one from each with a bar. Init clears
 * old links, makes a hidden bar template and calls CreateHalfScene for each group. Taps then work
 * through ChildButton, which handles the highlight, and CheckTransaction, which selects, links or
 * unlinks. A link is recorded on both partners and its fields count only while HaveTransaction is
 * true. CheckAnswer compares the links with the authored pair ids.
 */
#include "games/question/find_pair/find_pair.h"

#include <algorithm>
#include <cmath>

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/colliders_3d.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animation_utility.h"
#include "games/question/find_pair/select_image.h"
#include "games/question/game_constructor.h"
#include "games/question/scene_items.h"

namespace games::question::find_pair {

using frameworks::utility::AnimationUtility;

namespace {

const engine::Color kIdle{1, 1, 1, 0.2f};

void Tint(const engine::Ref<engine::Transform>& backFon, const engine::Color& c) {
  if (!backFon) return;
  if (auto* sr = backFon->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->color = c;
}

// The backdrop's colour doubles as the highlight state, so there is no separate flag to keep in
// step. A missing backdrop or renderer counts as not green.
bool IsGreen(const engine::Ref<engine::Transform>& backFon) {
  auto* sr = backFon ? backFon->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sr && sr->color == SelectImage::Green;
}

}  // namespace

IGame* FindPair::Init(GameConstructor* constructor, engine::GameObject* parent) {
  gameConstructor = constructor;
  parentObject = parent;
  animatedObjects.clear();
  canMakeLine = true;
  SelectImg = false;
  LastClickedImage = nullptr;
  // Holds the bar template and its clones apart from the pictures, so SceneOut can fade the bars
  // on their own.
  engine::GameObject* misc = engine::GameObject::Create("Miscellaneous Objects");
  misc->SetParent(parent, true);
  miscellaneousObjects = misc;
  engine::SpriteRenderer* bar = NewSprite("Line Sprite", LineSprite, nullptr);
  bar->color = LineColor;
  bar->drawMode = engine::SpriteDrawMode::Sliced;
  // One unit wide, so MakeTransaction can use the distance between two pictures directly as the x
  // scale.
  bar->setSize({1, 1});
  bar->sortingOrder = 1;
  // Each picture carries a mask, and the bar is drawn only outside the masks, so it seems to end
  // at the picture's backdrop.
  bar->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
  // Stays inactive as the template; only clones are shown, and SceneOut skips it for this reason.
  bar->gameObject()->SetActive(false);
  _line = bar->transform();
  bar->gameObject()->SetParent(misc, true);
  for (auto* group : {&Images1, &Images2})
    for (auto& img : *group) {  // a rebuilt question starts without links
      img.HaveTransaction = false;
      img.CurrentPairIndex = -1;
      img.Line.reset();
    }
  CreateHalfScene(Images1, true);
  CreateHalfScene(Images2, false);
  return this;
}

// Builds each picture with its backdrop, mask, tap handler and collider, and writes the index and
// position that linking needs back into the Img.
void FindPair::CreateHalfScene(std::vector<Img>& group, bool first) {
  engine::GameObject* lineParent = engine::GameObject::Create("Line Parent");
  lineParent->SetParent(parentObject.get(), true);
  const int n = static_cast<int>(group.size());
  for (int k = 0; k < n; ++k) {
    Img& img = group[static_cast<size_t>(k)];
    img.InFirstColumn = first;
    img.Index = k;
    engine::GameObject* back = ImageBackFon ? engine::Instantiate(ImageBackFon.get()) : engine::GameObject::Create("Backdrop");
    auto* backSr = back->GetComponent<engine::SpriteRenderer>();
    if (!backSr) backSr = back->AddComponent<engine::SpriteRenderer>();
    backSr->sortingOrder = 2;
    backSr->color = kIdle;
    img.BackFon = back->transform();

    engine::SpriteRenderer* sr = NewSprite("Picture", img.Sprite, nullptr);
    sr->sortingLayerName = PictureLayer;
    auto* select = sr->gameObject()->AddComponent<SelectImage>();
    engine::GameObject* maskObject = engine::GameObject::Create("Mask");
    maskObject->AddComponent<engine::SpriteMask>()->sprite = backSr->sprite;
    maskObject->SetParent(sr->gameObject(), false);
    sr->gameObject()->SetActive(false);
    animatedObjects.emplace_back(sr);
    sr->drawMode = engine::SpriteDrawMode::Sliced;
    sr->sortingOrder = 1;
    const engine::Vector2 natural = img.Sprite ? img.Sprite->size() : engine::Vector2{1, 1};
    const float f = FitFactor(natural, img.Resize ? img.ImgSize : DefaultImageSize);
    sr->setSize({natural.x * f, natural.y * f});

    const engine::Vector2 picture = sr->size();
    const engine::Vector2 backSize = backSr->size();
    // Takes the larger of the two ratios so that the backdrop covers the picture on both axes,
    // then adds a fifth as a border. A 2 by 1.5 picture on a 1 by 1 backdrop gives M = 2 and a
    // scale of 2.4. An axis of size zero counts as ratio 1, which avoids dividing by zero.
    const float M = std::max(backSize.x > 0 ? picture.x / backSize.x : 1, backSize.y > 0 ? picture.y / backSize.y : 1);
    back->transform()->setLocalScale({1.2f * M, 1.2f * M, 0});
    select->question = QuestionLink::Of(gameConstructor.get(), this);
    sr->gameObject()->SetParent(lineParent, true);

    // Centres the row on StartPos: three pictures get -1, 0 and 1, two get -0.5 and 0.5.
    const float fk = static_cast<float>(k) - static_cast<float>(n) * 0.5f + 0.5f;
    // The sign puts the groups on opposite sides of StartPos: the first goes left in the vertical
    // layout and, through the minus sign below, on top in the horizontal one.
    const float s = first ? -1.0f : 1.0f;
    engine::Vector3 p{0, 0, 0};
    if (VerticalOrHorizontal == VorH::Vertical) {
      const float S = img.Resize ? img.ImgSize.y : DefaultImageSize.y + Margin.y;
      p = {StartPos.x + s * Margin.x * 0.5f, StartPos.y + S * fk, 0};
    } else {
      const float S = img.Resize ? img.ImgSize.x : DefaultImageSize.x + Margin.x;
      p = {StartPos.x + S * fk, StartPos.y - s * Margin.y * 0.5f, 0};
    }
    sr->transform()->setPosition(p);
    back->transform()->setPosition(p);
    back->SetParent(sr->gameObject(), true);
    // A pointer into the group's vector, as is LastClickedImage. Adding or removing pictures after
    // this would leave both dangling.
    select->CurImg = &img;
    select->StartFunc();
    img.Position = {p.x, p.y};
    // Read after the backdrop became a child of the picture, so the scale is relative to the
    // picture, as the collider and the mask need. The tap area thus covers the whole backdrop,
    // border included.
    const engine::Vector3 bs = back->transform()->localScale();
    sr->gameObject()->AddComponent<engine::BoxCollider>()->size = {bs.x * backSize.x, bs.y * backSize.y, 0};
    maskObject->transform()->setLocalScale(bs);
  }
}

void FindPair::ChildButton(Img& img) {
  if (!canMakeLine) return;  // the answer is committed: taps no longer change anything
  // Read before the loop below resets the colours; afterwards an unlinked picture would always
  // look idle and a second tap could not turn it off. Linked pictures keep their green.
  const bool wasGreen = IsGreen(img.BackFon);
  for (auto* group : {&Images1, &Images2})
    for (auto& other : *group)
      if (!other.HaveTransaction) Tint(other.BackFon, kIdle);
  if (!wasGreen) Tint(img.BackFon, SelectImage::Green);
}

// A linked picture loses its link. An unlinked one is joined to the selected picture if that is
// free and in the other group; otherwise it becomes the selection itself, so a second tap in the
// same group just moves the selection.
void FindPair::CheckTransaction(Img& img) {
  if (!canMakeLine) return;
  if (img.HaveTransaction) {
    RemoveTransaction(img);
  } else if (SelectImg && LastClickedImage && LastClickedImage->InFirstColumn != img.InFirstColumn &&
             !LastClickedImage->HaveTransaction) {
    MakeTransaction(img, *LastClickedImage);
  } else {
    SelectImg = true;
    LastClickedImage = &img;
  }
  CheckAllHavePairs();
}

float FindPair::BarAngle(engine::Vector2 d) {
  // atan2 rather than atan(dy / dx): two pictures one above the other give 90 degrees, not a
  // division by zero. The bar is symmetric, so the angle folds into (-90, 90].
  float a = std::atan2(d.y, d.x) * 57.29578f;
  // Half a turn leaves the bar looking the same: 135 becomes -45, and -90 becomes 90.
  if (a > 90) a -= 180;
  if (a <= -90) a += 180;
  return a;
}

// Needs two unlinked pictures from different groups, because each CurrentPairIndex is a position
// in the other group. For pictures at (-2, 1) and (1, -3) the bar is centred at (-0.5, -1), is 5
// long and is turned by about -53 degrees.
void FindPair::MakeTransaction(Img& first, Img& second) {
  Tint(first.BackFon, SelectImage::Green);
  Tint(second.BackFon, SelectImage::Green);
  engine::GameObject* bar = engine::Instantiate(_line->gameObject(), miscellaneousObjects.get(), true);
  bar->SetActive(true);
  const engine::Vector2 mid{(first.Position.x + second.Position.x) / 2, (first.Position.y + second.Position.y) / 2};
  const engine::Vector2 d{first.Position.x - second.Position.x, first.Position.y - second.Position.y};
  bar->transform()->setPosition({mid.x, mid.y, 0});
  bar->transform()->setLocalScale({std::sqrt(d.x * d.x + d.y * d.y), 0.17f, 0});
  bar->transform()->setLocalRotation(engine::EulerToQuaternion({0, 0, BarAngle(d)}));
  // Both partners refer to the same bar, so destroying it through either one removes the link's
  // only line.
  first.Line = second.Line = bar->transform();
  first.HaveTransaction = second.HaveTransaction = true;
  first.CurrentPairIndex = second.Index;
  second.CurrentPairIndex = first.Index;
  SelectImg = false;
}

// May be called with either partner. The flags are cleared on both sides, but CurrentPairIndex
// keeps its old value, so HaveTransaction must be tested before it is used.
void FindPair::RemoveTransaction(Img& img) {
  std::vector<Img>& other = Other(img);
  if (img.CurrentPairIndex >= 0 && img.CurrentPairIndex < static_cast<int>(other.size())) {
    Img& partner = other[static_cast<size_t>(img.CurrentPairIndex)];
    partner.HaveTransaction = false;
    Tint(partner.BackFon, kIdle);
  }
  img.HaveTransaction = false;
  if (img.Line) engine::Destroy(img.Line->gameObject());
  SelectImg = false;
  Tint(img.BackFon, kIdle);
}

void FindPair::CheckAllHavePairs() {
  // Links are one to one, so the smaller group limits how many are possible: with 3 and 5
  // pictures, Next opens at three links.
  const std::vector<Img>& smaller = Images1.size() < Images2.size() ? Images1 : Images2;
  const bool all = std::all_of(smaller.begin(), smaller.end(), [](const Img& i) { return i.HaveTransaction; });
  if (gameConstructor) gameConstructor->SetNextInteractable(all);
}

// Walks the first group only, since each link has one end there. A picture marked DoNotHavePair
// must be left unlinked, and any other must be linked to its partner.
bool FindPair::CheckAnswer() {
  for (const Img& img : Images1) {
    if (img.DoNotHavePair) {
      if (img.HaveTransaction) return false;
      continue;
    }
    if (!img.HaveTransaction || img.CurrentPairIndex < 0 || img.CurrentPairIndex >= static_cast<int>(Images2.size()))
      return false;
    // CurrentPairIndex is a position while CorrectPairId is an id, so the partner is looked up
    // before comparing. If the second group has ids 3, 4 and 5, a CorrectPairId of 4 needs a link
    // to position 1.
    if (Images2[static_cast<size_t>(img.CurrentPairIndex)].Id != img.CorrectPairId) return false;
  }
  return true;
}

engine::Task<void> FindPair::SceneIn() {
  for (const auto& r : animatedObjects) {
    if (!r) continue;
    // Backdrops and masks are children of the picture, so they appear and scale with it.
    r->gameObject()->SetActive(true);
    AnimationUtility::ScaleIn(engine::Ref<engine::GameObject>(r->gameObject())).Forget();
  }
  co_await engine::WaitForSeconds(1);
}

engine::Task<void> FindPair::SceneOut() {
  if (miscellaneousObjects) {
    // Bars are not in animatedObjects, so they are faded here while the pictures shrink.
    for (const auto& c : miscellaneousObjects->children())
      if (c->activeSelf())
        if (auto* r = c->GetComponent<engine::Renderer>()) AnimationUtility::FadeOut(r).Forget();
  }
  for (const auto& r : animatedObjects)
    if (r) AnimationUtility::ScaleOut(engine::Ref<engine::GameObject>(r->gameObject())).Forget();
  co_await engine::WaitForSeconds(1);
}

// The count runs on from the first group into the second, so an id names one picture across both:
// groups of three get 0 to 2 and 3 to 5.
void FindPair::SetElementsID() {
  int id = 0;
  for (auto& img : Images1) img.Id = id++;
  for (auto& img : Images2) img.Id = id++;
}

// Link state, index and position are left out because they are set again when the scene is built.
void Img::Reflect(engine::Reflector<Img>& r) {
  r.Field("DoNotHavePair", &Img::DoNotHavePair)
      .Field("Resize", &Img::Resize)
      .Field("CorrectPairId", &Img::CorrectPairId)
      .Field("Id", &Img::Id)
      .Field("Sprite", &Img::Sprite)
      .Field("ImgSize", &Img::ImgSize);
}

void FindPair::Reflect(engine::Reflector<FindPair>& r) {
  r.Field("VerticalOrHorizontal", &FindPair::VerticalOrHorizontal)
      .Field("Margin", &FindPair::Margin)
      .Field("StartPos", &FindPair::StartPos)
      .Field("DefaultImageSize", &FindPair::DefaultImageSize)
      .Field("Images1", &FindPair::Images1)
      .Field("Images2", &FindPair::Images2)
      .Field("LineSprite", &FindPair::LineSprite)
      .Field("ImageBackFon", &FindPair::ImageBackFon)
      .Field("LineColor", &FindPair::LineColor);
}

}  // namespace games::question::find_pair
