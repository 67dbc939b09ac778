/*
 * Pairs jigsaw pieces with place markers by child index, judges each released piece and ends the
 * lesson when all are placed. Awake fills the list of cells; later each piece calls CheckPos
 * through the static Instance, and the flags set there drive the piece's own Update.
 */
#include "games/tasks/sea_jigsaw/sea_puzzle_manager.h"

#include <cmath>
#include <string>

#include "core/lesson_stats/lesson_statistic.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "games/tasks/paint/full_score_end.h"

namespace games::tasks::sea_jigsaw {

KL_REGISTER(SeaPuzzleManager)

using core::lesson_stats::LessonStatistic;

engine::Ref<SeaPuzzleManager> SeaPuzzleManager::Instance;

void SeaPuzzleManager::Awake() {
  Instance = engine::Ref<SeaPuzzleManager>(this);
  cells.clear();
  const size_t pieces = puzzleCellHolder ? puzzleCellHolder->childCount() : 0;
  const size_t places = correctPosHolder ? correctPosHolder->childCount() : 0;
  if (pieces == 0 || pieces != places)
    engine::Log::Error("SeaPuzzleManager: " + gameObject()->name() + " has " + std::to_string(pieces) + " pieces for " +
                       std::to_string(places) + " places");
  for (size_t i = 0; i < pieces; ++i) {
    auto* cell = puzzleCellHolder->GetChild(i)->gameObject()->GetComponent<PuzzleCellController>();
    // A child without the controller is skipped but still uses up its index, so the pieces after
    // it keep their own markers: child 2 belongs to marker 2 even if child 1 is skipped.
    if (!cell) continue;
    cell->id = static_cast<int>(i);
    // A piece without a place of its own can never be placed, so the lesson could not end:
    // it counts as placed where it lies.
    if (i < places) {
      cell->correctPos = correctPosHolder->GetChild(i)->position();
    } else {
      cell->correctPos = cell->transform()->position();
      cell->inCorrectPos = true;
    }
    cells.emplace_back(cell);
  }
  LessonStatistic::SetStartLessonTime();
}

void SeaPuzzleManager::OnApplicationPause(bool) { frameworks::lesson_hooks::StandardLessonHooks::OnApplicationPause(); }

void SeaPuzzleManager::CheckPos(PuzzleCellController* cell) {
  if (!cell) return;
  cell->inMove = false;
  cell->moveToStartPos = false;
  const size_t i = static_cast<size_t>(cell->id);
  engine::Vector3 place = cell->correctPos;
  // The marker's position is read again at the release, so a marker that has moved since Awake
  // still counts where it is now. The stored position serves pieces without a marker.
  if (correctPosHolder && i < correctPosHolder->childCount()) place = correctPosHolder->GetChild(i)->position();
  const engine::Vector3 p = cell->transform()->position();
  // Depth is ignored. Offsets of 0.3 and 0.3 give about 0.42 and place the piece; 0.4 and 0.4 give
  // about 0.57 and send it back.
  if (std::hypot(p.x - place.x, p.y - place.y) >= kPlaceDistance) {
    cell->moveToStartPos = true;
    return;
  }
  cell->correctPos = place;
  // Set before the glide has run, so the piece can no longer be picked up and CheckAnswer below
  // already counts it.
  cell->inCorrectPos = true;
  cell->moveToCorrectPos = true;
  if (done_ || !CheckAnswer()) return;
  // Makes sure the score and the lesson end are posted once.
  done_ = true;
  PostFullScoreAndEndParent(gameObject());
}

bool SeaPuzzleManager::CheckAnswer() const {
  for (const auto& c : cells)
    if (c && !c->inCorrectPos) return false;
  // With no pieces at all the puzzle does not count as solved.
  return !cells.empty();
}

void SeaPuzzleManager::RegisterLessonStart() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonStart(); }

void SeaPuzzleManager::RegisterLessonEnd() { frameworks::lesson_hooks::StandardLessonHooks::RegisterLessonEnd(); }

void SeaPuzzleManager::RegisterAnswer(bool isAnswerRight) {
  frameworks::lesson_hooks::StandardLessonHooks::RegisterAnswer(isAnswerRight);
}

void SeaPuzzleManager::Reflect(engine::Reflector<SeaPuzzleManager>& r) {
  r.Field("puzzleCellHolder", &SeaPuzzleManager::puzzleCellHolder);
  r.Field("correctPosHolder", &SeaPuzzleManager::correctPosHolder);
}

}  // namespace games::tasks::sea_jigsaw
