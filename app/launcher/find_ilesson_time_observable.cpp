/*
 * Scans the scenes for components that implement ILessonStatsObservable and reports their number
 * and, for a single one, its maximum score. Both public methods scan afresh on each call and keep
 * nothing in between.
 */
#include "app/launcher/find_ilesson_time_observable.h"

#include <exception>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"

namespace app::launcher {

KL_REGISTER(FindILessonTimeObservable)

namespace {
using frameworks::lesson_hooks::ILessonStatsObservable;

std::vector<ILessonStatsObservable*> ActiveGames() {
  std::vector<ILessonStatsObservable*> out;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
    if (!scene) continue;
    // The interface is found by a cast from Component, so a component of whatever class counts
    // once it implements the hook.
    for (engine::GameObject* root : scene->GetRootGameObjects())
      for (engine::Component* c : root->GetComponentsInChildren<engine::Component>())
        if (auto* game = dynamic_cast<ILessonStatsObservable*>(c)) out.push_back(game);
  }
  return out;
}

int MaxScoreOf(const std::vector<ILessonStatsObservable*>& games) {
  if (games.size() != 1) return -1;
  try {
    return games[0]->MaxScore();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("FindILessonTimeObservable: the game cannot tell its maximum score: ") + e.what());
    return -1;
  }
}
}  // namespace

int FindILessonTimeObservable::MaxScore() const { return MaxScoreOf(ActiveGames()); }

std::string FindILessonTimeObservable::LessonCountOnScene() const {
  // One scan serves both the count and the score, so they describe the same games. One game with a
  // maximum of 10 gives "1 10", and one whose MaxScore throws gives "1 -1".
  auto games = ActiveGames();
  std::string out = std::to_string(games.size()) + " ";
  if (games.size() == 1) out += std::to_string(MaxScoreOf(games));
  return out;
}

}  // namespace app::launcher
