/*
 * Steps through the levels by currentLevel, which selects the sprite lists in use. InitLevel
 * dresses cages and animals, AnimalMatched swaps the pictures, awaits the burst and then counts
 * the score. The match that completes a level asks the controller for NextLevel, which comes back
 * here as a routine, spins the carousel and either sets up the next level or reports the end.
 */
#include "games/scene/zoo_carousel/zoo_carousel_constructor.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "games/scene/zoo_carousel/zoo_carousel_game_controller.h"

namespace games::scene::zoo_carousel {

namespace {
// The sprite lists may be shorter than the list of cages: null means there is no entry, and the
// caller then leaves the picture alone.
template <class T>
const T* At(const std::vector<T>& list, size_t i) {
  return i < list.size() ? &list[i] : nullptr;
}
}  // namespace

bool ZooLevel::IncrementScore() {
  ++score;
  // Equality makes this true at one increment only: with 4 animal sprites the fourth call returns
  // true, a fifth would not.
  return score == static_cast<int>(_animalSprites.size());
}

ZooLevel* ZooCarouselConstructor::CurrentLevel() {
  // Past the last level currentLevel equals the size of Levels, so callers must expect null.
  if (currentLevel < 0 || currentLevel >= static_cast<int>(Levels.size())) return nullptr;
  return &Levels[static_cast<size_t>(currentLevel)];
}

void ZooCarouselConstructor::InitLevel() {
  ZooLevel* level = CurrentLevel();
  if (!level || !_carousel) return;
  const auto& cages = _carousel->GetPlaceholders();
  for (size_t i = 0; i < cages.size(); ++i) {
    if (cages[i])
      if (const auto* s = At(level->_placeholderSprites, i)) cages[i]->SetSprite(*s);
    if (i >= Animals.size() || !Animals[i]) continue;
    Animals[i]->Reset();
    if (const auto* s = At(level->_animalSprites, i)) Animals[i]->SetSprite(*s);
    Animals[i]->FadeIn();
  }
}

engine::Task<void> ZooCarouselConstructor::AnimalMatched(int id) {
  ZooLevel* level = CurrentLevel();
  if (!level || !_carousel) co_return;
  // A negative id becomes a huge index here and fails the bounds checks below.
  const auto i = static_cast<size_t>(id);
  if (i < Animals.size() && Animals[i]) Animals[i]->SetSprite({});
  const auto& cages = _carousel->GetPlaceholders();
  // Without a cage at this index the burst plays at the world origin.
  engine::Vector3 where{0, 0, 0};
  if (i < cages.size() && cages[i]) {
    if (const auto* s = At(level->_correctAnswerSprites, i)) cages[i]->SetSprite(*s);
    where = cages[i]->transform()->position();
  }
  if (auto* game = ZooCarouselGameController::Instance.get()) co_await game->PlayParticle(where);
  // Counted after the burst, so the carousel does not start turning before the last one is over.
  // The level is looked up again because currentLevel may have changed during the wait.
  if ((level = CurrentLevel()) && level->IncrementScore())
    if (auto* game = ZooCarouselGameController::Instance.get()) game->NextLevel();
}

engine::Task<void> ZooCarouselConstructor::NextLevel() {
  // Advanced before the spin, so after the last level CheckTaskComplete is already true while the
  // carousel still turns.
  ++currentLevel;
  if (_carousel) co_await _carousel->Spin();
  if (currentLevel >= static_cast<int>(Levels.size()))
    TaskCompleted();
  else
    InitLevel();
}

void ZooCarouselConstructor::TaskCompleted() {
  if (auto* game = ZooCarouselGameController::Instance.get()) game->TaskCompleted();
}

void ZooLevel::Reflect(engine::Reflector<ZooLevel>& r) {
  r.Field("_animalSprites", &ZooLevel::_animalSprites)
      .Field("_placeholderSprites", &ZooLevel::_placeholderSprites)
      .Field("_correctAnswerSprites", &ZooLevel::_correctAnswerSprites);
}

void ZooCarouselConstructor::Reflect(engine::Reflector<ZooCarouselConstructor>& r) {
  r.Field("_carousel", &ZooCarouselConstructor::_carousel).Field("Animals", &ZooCarouselConstructor::Animals).Field("Levels", &ZooCarouselConstructor::Levels);
}

}  // namespace games::scene::zoo_carousel
