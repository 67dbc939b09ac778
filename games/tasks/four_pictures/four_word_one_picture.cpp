/*
 * Runs a word puzzle: pictures hint at a word, and the child fills letter boxes from shuffled
 * tiles. Start shuffles the levels and loads the first; LoadNewLevel builds everything under one
 * root, and Grow brings it in. AddChar and RemoveChar move letters between tiles and boxes, and a
 * full word goes to Judge, which shakes the level or moves on to the next one or the end. Parts
 * are found by child index, so the order under the root is fixed: pictures, boxes, tiles, frame.
 * inTask is true while a level animation runs.
 */
#include "games/tasks/four_pictures/four_word_one_picture.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/animation_tasks/effects/motion_effects.h"
#include "core/animation_tasks/sequence/scale.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/case_mapping.h"
#include "engine/text/utf8.h"
#include "engine/ui/text_mesh_3d.h"
#include "games/tasks/four_pictures/letter_cells.h"

namespace games::tasks::four_pictures {

KL_REGISTER(FourWordOnePicture)
KL_REGISTER(FourW1PLevelRandom)

using frameworks::lesson_hooks::StandardLessonHooks;

namespace {

void SetCellText(engine::GameObject* cell, const std::string& text) {
  if (auto* label = cell ? cell->GetComponent<engine::TextMesh3D>() : nullptr) label->text = text;
}

std::string Letter(char32_t c) { return engine::text::EncodeUtf8(std::u32string_view(&c, 1)); }

}  // namespace

FourWordOnePicture::FourWordOnePicture() {
  randomHolder.randoms.clear();
  randomHolder.randoms.push_back(std::make_shared<FourW1PLevelRandom>());
}

void FourWordOnePicture::Start() {
  // ObjectInit passes on the object on which GetLevels looks for this task, so it comes before
  // Randomize. Both come before LoadNewLevel, since a later shuffle could repeat or skip levels.
  randomHolder.ObjectInit(gameObject());
  randomHolder.Randomize();
  _charBoxSize = 1;
  if (letterCellTemplate)
    if (auto* box = letterCellTemplate->gameObject()->GetComponent<engine::BoxCollider2D>()) _charBoxSize = box->size().x;
  // Written as a negation so that NaN is caught along with zero and negative widths.
  if (!(_charBoxSize > 0)) _charBoxSize = 1;
  core::lesson_stats::LessonStatistic::SetStartLessonTime();
  if (fourWordOnePictureLevels.empty() || !letterCellTemplate) {
    engine::Log::Error("FourWordOnePicture: " + gameObject()->name() + " has no levels or no letter template");
    return;
  }
  LoadNewLevel();
}

void FourWordOnePicture::OnApplicationPause(bool) { StandardLessonHooks::OnApplicationPause(); }

engine::GameObject* FourWordOnePicture::LevelChild(int i) const {
  if (!_currentLevelParent || i < 0 || static_cast<size_t>(i) >= _currentLevelParent->childCount()) return nullptr;
  return _currentLevelParent->GetChild(static_cast<size_t>(i))->gameObject();
}

std::string FourWordOnePicture::Typed() const {
  std::string out;
  for (const auto& c : _curLevelChars) out += c ? Letter(*c) : "_";
  return out;
}

void FourWordOnePicture::LoadNewLevel() {
  if (_currentLevel < 0 || static_cast<size_t>(_currentLevel) >= fourWordOnePictureLevels.size()) return;
  const FourWordOnePictureLevel& level = fourWordOnePictureLevels[static_cast<size_t>(_currentLevel)];
  _curLevelChars.clear();
  // The level lives under the task, so a replay that destroys the task takes it too.
  engine::GameObject* root = engine::GameObject::Attach(engine::GameObject::CreateDetached("Level"), gameObject());
  root->transform()->setLocalPosition({0, 0, 0});
  _currentLevelParent = root->transform();
  // Decoded to code points so that one letter makes one box: КОТ is six bytes of UTF-8 but three
  // letters.
  correctAnswer = engine::text::DecodeUtf8(engine::text::ToUpper(level.correctAnswer));

  const int P = static_cast<int>(level.pics.size());
  const int L = static_cast<int>(correctAnswer.size());
  int N = level.numberOfChars;
  // Each letter of the word needs its own tile: a six-letter word with numberOfChars 4 gets six
  // tiles.
  if (N < L) {
    engine::Log::Error("FourWordOnePicture: level \"" + level.correctAnswer + "\" has fewer tiles than letters; " +
                       std::to_string(L) + " are made");
    N = L;
  }
  _picsCount = P;
  _lettersCount = L;
  const float b = _charBoxSize;
  const engine::Vector2 m = charsMargins;

  // Pictures fitted into picsSize with their proportions kept.
  const float W = picsSize.x + picsMargin.x;
  const float H = picsSize.y + picsMargin.y;
  // Places are centred on (0, 2). With picsSize 4 by 4 and margins of 0.5, W and H are 4.5, so
  // four pictures sit at x -2.25 and 2.25, y 4.25 and -0.25. More than four pictures get no places
  // and stay at the root's origin.
  std::vector<engine::Vector3> places;
  switch (P) {
    case 1: places = {{0, 2, 0}}; break;
    case 2: places = {{-W / 2, 2, 0}, {W / 2, 2, 0}}; break;
    case 3: places = {{-W / 2, 2 + H / 2, 0}, {W / 2, 2 + H / 2, 0}, {0, 2 - H / 2, 0}}; break;
    case 4: places = {{-W / 2, 2 + H / 2, 0}, {W / 2, 2 + H / 2, 0}, {-W / 2, 2 - H / 2, 0}, {W / 2, 2 - H / 2, 0}}; break;
    default: break;
  }
  for (int i = 0; i < P; ++i) {
    engine::GameObject* pic = engine::GameObject::Attach(engine::GameObject::CreateDetached("Picture " + std::to_string(i)), root);
    auto* sr = pic->AddComponent<engine::SpriteRenderer>();
    sr->sprite = level.pics[static_cast<size_t>(i)];
    sr->drawMode = engine::SpriteDrawMode::Sliced;
    const engine::Vector2 size = sr->sprite ? sr->sprite->size() : engine::Vector2{};
    if (size.x > 0 && size.y > 0) {
      // The smaller ratio wins so that both sides fit: an 8 by 2 sprite in a 4 by 4 area gets k =
      // 0.5 and becomes 4 by 1.
      const float k = std::min(picsSize.x / size.x, picsSize.y / size.y);
      sr->setSize({size.x * k, size.y * k});
    } else {
      sr->setSize(picsSize);
    }
    pic->transform()->setLocalPosition(static_cast<size_t>(i) < places.size() ? places[static_cast<size_t>(i)] : engine::Vector3{});
  }

  // The frame behind the boxes joins the root last, after the boxes and tiles.
  const float F = (m.x + b) * static_cast<float>(L) - m.x;
  auto frame = engine::GameObject::CreateDetached("Word Frame");
  auto* frameSprite = frame->AddComponent<engine::SpriteRenderer>();
  frameSprite->sprite = wordFrame;
  frameSprite->drawMode = engine::SpriteDrawMode::Sliced;
  frameSprite->setSize({F + 0.3f, b + 0.3f});
  frameSprite->sortingOrder = -1;

  const engine::GameObject* cellTemplate = letterCellTemplate->gameObject();
  for (int i = 0; i < L; ++i) {
    engine::GameObject* box = engine::Instantiate(cellTemplate, root, false);
    box->setName("Box " + std::to_string(i));
    box->SetActive(true);
    auto* collider = box->GetComponent<engine::BoxCollider2D>();
    if (!collider) collider = box->AddComponent<engine::BoxCollider2D>();
    collider->setIsTrigger(true);
    auto* remove = box->AddComponent<four_pictures::RemoveChar>();
    remove->fourWordOnePicture = this;
    // An index among all children of the root, unlike a tile's childId, which counts from the
    // first tile. With four pictures the first box is child 4.
    remove->curCharBoxId = P + i;
    // F is the row width without an outer margin. For b = 1, margin 0.2 and three letters F is
    // 3.4, so the boxes stand at -1.2, 0 and 1.2.
    box->transform()->setLocalPosition({b / 2 - F / 2 + (b + m.x) * static_cast<float>(i), -0.75f, 0});
    _curLevelChars.emplace_back();
  }

  // The first five tiles make the upper row, R wide; the rest make the lower, S being half its
  // width. With N = 8, b = 1 and margin 0.2, R is 5.8 and S is 1.7, so the rows start at x -2.4
  // and -1.2. Up to five tiles, S is not used.
  const int h = std::min(N, 5);
  const float R = (m.x + b) * static_cast<float>(h) - m.x;
  const float S = ((m.x + b) * static_cast<float>(N - 5) - m.x) / 2;
  if (boxBackFonSprite) {
    if (auto* back = boxBackFonSprite->gameObject()->GetComponent<engine::SpriteRenderer>()) {
      const engine::Vector2 s = back->size();
      // Scales the template itself so that the copies made below measure one unit by one; a zero
      // size is skipped to avoid dividing by it.
      if (s.x > 0 && s.y > 0) boxBackFonSprite->setLocalScale({1 / s.x, 1 / s.y, 1});
      back->color = {0, 0, 0, 0.5f};
    }
  }
  for (int t = 0; t < N; ++t) {
    engine::GameObject* tile = engine::Instantiate(cellTemplate, root, false);
    tile->setName("Tile " + std::to_string(t));
    tile->SetActive(true);
    auto* collider = tile->GetComponent<engine::BoxCollider2D>();
    if (!collider) collider = tile->AddComponent<engine::BoxCollider2D>();
    collider->setIsTrigger(true);
    engine::SpriteRenderer* backdrop = nullptr;
    if (boxBackFonSprite) {
      engine::GameObject* back = engine::Instantiate(boxBackFonSprite->gameObject());
      back->SetActive(true);
      back->SetParent(tile, true);
      backdrop = back->GetComponent<engine::SpriteRenderer>();
    }
    auto* select = tile->AddComponent<CharSelectController>();
    select->fourWordOnePicture = this;
    select->childId = t;
    select->_spriteRenderer = backdrop;
    auto* label = tile->GetComponent<engine::TextMesh3D>();
    if (label) {
      // Each channel is lifted into the upper half, 0.4 becoming 0.7, which keeps the letters
      // light.
      label->color.r = (engine::Random::value() + 1) / 2;
      label->color.g = (engine::Random::value() + 1) / 2;
      label->color.b = (engine::Random::value() + 1) / 2;
    }
    // Fillers are capital Cyrillic letters whatever the interface language; now and then Ё.
    char32_t letter = static_cast<char32_t>(1040 + static_cast<int>(32 * engine::Random::value()));
    if (engine::Random::value() > 0.9696f) letter = U'Ё';
    // The first L tiles carry the word itself, so it can always be spelled; only their positions
    // are shuffled later.
    if (t < L) letter = correctAnswer[static_cast<size_t>(t)];
    select->curChar = letter;
    if (label) label->text = Letter(letter);
    if (t < 5)
      tile->transform()->setLocalPosition({b / 2 - R / 2 + (b + m.x) * static_cast<float>(t), -2, 0});
    else
      tile->transform()->setLocalPosition({b / 2 - S + (b + m.x) * static_cast<float>(t - 5), -2 - (b + m.y), 0});
  }
  // Must run before the frame joins the root: every child after the boxes is taken for a tile, so
  // the frame would be shuffled among them.
  RandomPermutation();
  engine::GameObject* frameObject = engine::GameObject::Attach(std::move(frame), nullptr);
  frameObject->transform()->setPosition({0, -0.75f, 0});
  frameObject->SetParent(root, true);

  inTask = true;
  root->transform()->setLocalScale({0.1f, 0.1f, 0.1f});
  StartRoutine([this]() -> engine::Task<void> { co_await Grow(); });
}

engine::Task<void> FourWordOnePicture::Grow() {
  co_await core::animation_tasks::sequence::Scaling(_currentLevelParent, false,
                                                    engine::AnimationCurve::EaseInOut(0, 1, 0.75f, 10))
      .RunTask();
  inTask = false;
}

// Swaps positions and leaves the child order alone, since childId and the box links depend on it.
// j is below t, so each tile after the first trades places with an earlier one, and with two or
// more tiles none keeps its starting place.
void FourWordOnePicture::RandomPermutation() {
  const int first = _picsCount + _lettersCount;
  const int N = _currentLevelParent ? static_cast<int>(_currentLevelParent->childCount()) - first : 0;
  for (int t = 0; t < N; ++t) {
    const int j = t == 0 ? 0 : engine::Random::Range(0, t);
    engine::Transform* a = LevelChild(first + t)->transform();
    engine::Transform* c = LevelChild(first + j)->transform();
    const engine::Vector3 pa = a->localPosition();
    a->setLocalPosition(c->localPosition());
    c->setLocalPosition(pa);
  }
}

// Puts the letter into the leftmost empty box, which may be a gap left by RemoveChar, and hides
// its tile; with no empty box the call does nothing. The box remembers the tile's child index so
// that the letter can go back: with four pictures and three letters, tile 2 is child 9.
void FourWordOnePicture::AddChar(char32_t c, int childId) {
  auto empty = std::find_if(_curLevelChars.begin(), _curLevelChars.end(), [](const auto& e) { return !e; });
  if (empty == _curLevelChars.end()) return;
  const int i = static_cast<int>(empty - _curLevelChars.begin());
  *empty = c;
  engine::GameObject* box = LevelChild(_picsCount + i);
  SetCellText(box, Letter(c));
  if (auto* remove = box ? box->GetComponent<four_pictures::RemoveChar>() : nullptr) remove->charBoxId = _picsCount + _lettersCount + childId;
  if (engine::GameObject* tile = LevelChild(_picsCount + _lettersCount + childId)) tile->SetActive(false);
  CheckAnswer();
}

// childId1 is the tile to show again and childId2 the box to empty, both as child indexes of the
// root. With four pictures, box child 5 clears entry 1; an index outside the boxes clears no
// entry.
void FourWordOnePicture::RemoveChar(int childId1, int childId2) {
  if (engine::GameObject* tile = LevelChild(childId1)) tile->SetActive(true);
  SetCellText(LevelChild(childId2), "_");
  const int entry = childId2 - _picsCount;
  if (entry >= 0 && entry < static_cast<int>(_curLevelChars.size())) _curLevelChars[static_cast<size_t>(entry)].reset();
}

void FourWordOnePicture::CheckAnswer() {
  // Judging waits until the last empty box is filled, so an incomplete word never counts as wrong.
  if (std::any_of(_curLevelChars.begin(), _curLevelChars.end(), [](const auto& e) { return !e; })) return;
  StartRoutine([this]() -> engine::Task<void> { co_await Judge(); });
}

engine::Task<void> FourWordOnePicture::Judge() {
  std::u32string word;
  // CheckAnswer has just found every entry filled; *c relies on that.
  for (const auto& c : _curLevelChars) word += *c;
  const bool right =
      engine::text::EqualsIgnoreCase(engine::text::EncodeUtf8(word), engine::text::EncodeUtf8(correctAnswer));
  inTask = true;
  if (!right) {
    RegisterAnswer(false);
    co_await core::animation_tasks::effects::Shaking(_currentLevelParent, engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 1),
                                                     {-1, 0}, 1.3f)
        .RunTask();
    // Nothing is cleared after the shake: the wrong word stays in the boxes until its letters are
    // taken out.
    inTask = false;
    co_return;
  }
  RegisterAnswer(true);
  _currentLevel += 1;
  co_await core::animation_tasks::sequence::Scaling(_currentLevelParent, false,
                                                    engine::AnimationCurve::EaseInOut(0, 1, 0.75f, 0.01f))
      .RunTask();
  // Cleared before LoadNewLevel, which sets it again for Grow; clearing it afterwards would drop
  // the flag while the new level is still growing.
  inTask = false;
  if (_currentLevelParent) engine::Destroy(_currentLevelParent->gameObject());
  _currentLevelParent = nullptr;
  if (_currentLevel == static_cast<int>(fourWordOnePictureLevels.size())) {
    RegisterLessonEnd();
    LoadFinalScene();
  } else {
    LoadNewLevel();
  }
}

void FourWordOnePicture::RegisterLessonStart() { StandardLessonHooks::RegisterLessonStart(); }
void FourWordOnePicture::RegisterAnswer(bool isAnswerRight) { StandardLessonHooks::RegisterAnswer(isAnswerRight); }
void FourWordOnePicture::RegisterLessonEnd() { StandardLessonHooks::RegisterLessonEnd(); }

void FourW1PLevelRandom::GetLevels() {
  _owner = gameObject ? gameObject->GetComponent<FourWordOnePicture>() : nullptr;
}

// Shuffles the task's own level list in place. j runs from 0 to i, the upper bound being excluded,
// so a level may also stay where it is; without a task on the object the order is kept.
void FourW1PLevelRandom::Randomize() {
  GetLevels();
  if (!_owner) return;
  auto& levels = _owner->fourWordOnePictureLevels;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    const int j = engine::Random::Range(0, i + 1);
    std::swap(levels[static_cast<size_t>(i)], levels[static_cast<size_t>(j)]);
  }
}

void FourWordOnePictureLevel::Reflect(engine::Reflector<FourWordOnePictureLevel>& r) {
  r.Field("pics", &FourWordOnePictureLevel::pics)
      .Field("correctAnswer", &FourWordOnePictureLevel::correctAnswer)
      .Field("numberOfChars", &FourWordOnePictureLevel::numberOfChars);
}

void FourWordOnePicture::Reflect(engine::Reflector<FourWordOnePicture>& r) {
  r.Field("boxBackFonSprite", &FourWordOnePicture::boxBackFonSprite);
  r.Field("fourWordOnePictureLevels", &FourWordOnePicture::fourWordOnePictureLevels);
  r.Field("picsSize", &FourWordOnePicture::picsSize);
  r.Field("picsMargin", &FourWordOnePicture::picsMargin);
  r.Field("letterCellTemplate", &FourWordOnePicture::letterCellTemplate);
  r.Field("charsMargins", &FourWordOnePicture::charsMargins);
  r.Field("wordFrame", &FourWordOnePicture::wordFrame);
}

}  // namespace games::tasks::four_pictures
