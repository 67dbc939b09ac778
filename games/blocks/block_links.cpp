/*
 * Joins blocks into chains and finds the plug a dragged block would snap to. While its block is
 * dragged, a socket gathers the plugs that enter its trigger; Update picks the nearest and shows
 * its sprite, and ConnectClosestPossibleLink turns that choice into links. The socket must be
 * unlinked first, since Update does not search while linkedMale is set. Walking forward goes from
 * a plug to its socket and on to that socket's block.
 */
#include "games/blocks/block_links.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "games/blocks/action_block.h"

namespace games::blocks {

KL_REGISTER(LinkFemale)
KL_REGISTER(LinkMale)
KL_REGISTER(StartBlock)

engine::Vector3 LinkFemale::position() const { return transform()->position(); }

// Overwrites both ends without clearing their former partners, so a caller that replaces a link
// has to read the old follower beforehand.
void LinkFemale::CrossLink(LinkMale* male, LinkFemale* female) {
  male->linkedFemale = female;
  female->linkedMale = male;
}

void LinkFemale::DisconnectLink() {
  LinkMale* m = linkedMale.get();
  if (!m) return;
  m->linkedFemale = nullptr;
  linkedMale = nullptr;
}

void LinkFemale::ConnectClosestPossibleLink() {
  LinkMale* p = closestPossibleLink.get();
  if (!p) return;
  // Dropping B-D behind A in the chain A-C first gives C to D's plug, then B to A's, which makes
  // A-B-D-C. The old follower is read before the last CrossLink overwrites it.
  if (LinkFemale* oldFollower = p->linkedFemale.get()) {
    ActionBlock* block = parentBlock.get();
    LinkMale* tailPlug = block ? block->lastBlock()->linkMale.get() : nullptr;
    if (tailPlug) CrossLink(tailPlug, oldFollower);
  }
  CrossLink(p, this);
  p->DisableSprite();
}

void LinkFemale::Awake() { sr = GetComponent<engine::SpriteRenderer>(); }

void LinkFemale::Update() {
  if (possibleMaleLinksSet.empty() || linkedMale) return;
  // Remembered so that the highlight can be taken off the old plug when another becomes nearest.
  engine::Ref<LinkMale> previous = closestPossibleLink;
  float best = std::numeric_limits<float>::max();
  const engine::Vector3 here = position();
  for (const auto& candidate : possibleMaleLinksSet) {
    LinkMale* m = candidate.get();
    if (!m) continue;
    float d = glm::distance(here, m->position());
    // The strict comparison leaves a tie with the candidate that came first.
    if (d < best) {
      best = d;
      closestPossibleLink = m;
    }
  }
  LinkMale* closest = closestPossibleLink.get();
  if (!closest) return;
  if (LinkMale* prev = previous.get(); prev && prev != closest) prev->DisableSprite();
  closest->EnableSprite();
}

void LinkFemale::OnTriggerEnter2D(engine::Collider2D* other) {
  ActionBlock* block = parentBlock.get();
  // Only a dragged block collects candidates; blocks lying still ignore plugs that touch them.
  if (!block || !block->isDragging || !other) return;
  engine::Ref<LinkMale> plug(other->gameObject()->GetComponent<LinkMale>());
  if (std::find(possibleMaleLinksSet.begin(), possibleMaleLinksSet.end(), plug) == possibleMaleLinksSet.end())
    possibleMaleLinksSet.push_back(plug);
}

void LinkFemale::OnTriggerExit2D(engine::Collider2D* other) {
  LinkMale* plug = other ? other->gameObject()->GetComponent<LinkMale>() : nullptr;
  if (!plug) return;
  plug->DisableSprite();
  std::erase_if(possibleMaleLinksSet, [plug](const engine::Ref<LinkMale>& m) { return m.get() == plug; });
  // Cleared whichever plug left. Update chooses again from those remaining, and with none left
  // connecting does nothing.
  closestPossibleLink = nullptr;
}

engine::Vector3 LinkMale::position() const { return transform()->position(); }

ActionBlock* LinkMale::follower() const {
  LinkFemale* f = linkedFemale.get();
  return f ? f->parentBlock.get() : nullptr;
}

void LinkMale::EnableSprite() {
  if (engine::SpriteRenderer* s = sr.get()) s->color.a = 1;
}

void LinkMale::DisableSprite() {
  if (engine::SpriteRenderer* s = sr.get()) s->color.a = 0;
}

void LinkMale::Awake() {
  sr = GetComponent<engine::SpriteRenderer>();
  DisableSprite();
}

void LinkMale::OnDestroy() {
  // A follower that should outlive this plug must be unlinked before the plug is destroyed.
  if (ActionBlock* next = follower()) engine::Destroy(next->gameObject());
}

engine::Ref<StartBlock>& StartBlock::Instance() {
  static engine::Ref<StartBlock> instance;
  return instance;
}

bool StartBlock::hasActionBlocks() const { return firstBlock() != nullptr; }

ActionBlock* StartBlock::firstBlock() const {
  LinkMale* m = maleLink.get();
  return m ? m->follower() : nullptr;
}

void StartBlock::ClearLink() {
  // Afterwards firstBlock finds nothing, and destroying the start plug no longer takes the chain
  // with it.
  if (LinkMale* m = maleLink.get()) m->linkedFemale = nullptr;
}

void StartBlock::Awake() { Instance() = this; }

void StartBlock::Reflect(engine::Reflector<StartBlock>& r) { r.Field("maleLink", &StartBlock::maleLink); }

}  // namespace games::blocks
