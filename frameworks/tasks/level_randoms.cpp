/*
 * Both randomizers gather the levels below their target anew on each call, then change the scene
 * directly: one reorders the level objects in the hierarchy, the other trades positions within
 * each level.
 */
#include "frameworks/tasks/level_randoms.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace frameworks::tasks {

KL_REGISTER(LevelRandom)
KL_REGISTER(TagRandom)

std::vector<engine::Ref<LevelInTask>> LevelsBelow(engine::GameObject* target) {
  std::vector<engine::Ref<LevelInTask>> out;
  // Without a target the list is empty, which turns both Randomize methods into no-ops.
  if (!target) return out;
  for (LevelInTask* l : target->GetComponentsInChildren<LevelInTask>(true)) out.emplace_back(l);
  return out;
}

void LevelRandom::Randomize() {
  _levels = LevelsBelow(gameObject.get());
  const int n = static_cast<int>(_levels.size());
  // An insertion shuffle: level 2 lands at sibling place 0, 1 or 2 and the others make room.
  // _levels itself keeps the order from before the shuffle.
  for (int i = 0; i < n; ++i) _levels[i]->gameObject()->SetSiblingIndex(engine::Random::Range(0, i + 1));
}

void TagRandom::Randomize() {
  _levels = LevelsBelow(gameObject.get());
  for (const auto& level : _levels) {
    if (!level) continue;
    std::vector<engine::Transform*> ts = level->GetComponentsInChildren<engine::Transform>();
    const int count = static_cast<int>(ts.size());
    for (int j = 0; j < count; ++j) {
      const int k = engine::Random::Range(0, count);
      // Both transforms must carry the tag; when either lacks it, this step moves nothing and the
      // next j draws again.
      if (!ts[j]->CompareTag(_tag) || !ts[k]->CompareTag(_tag)) continue;
      const engine::Vector3 pj = ts[j]->position();
      ts[j]->setPosition(ts[k]->position());
      ts[k]->setPosition(pj);
    }
  }
}

void TagRandom::Reflect(engine::Reflector<TagRandom>& r) { r.Field("_tag", &TagRandom::_tag); }

}  // namespace frameworks::tasks
