#pragma once
// The links of a block chain: a block's socket, the plug that holds it, and the start block
// whose plug begins the program. Links are always written on both sides.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision_listener_2d.h"
#include "engine/render/sprite_renderer.h"

namespace games::blocks {

class ActionBlock;
class LinkMale;

// The socket: a 2D trigger on a child of its block; plugs entering it while the block is
// dragged become snap candidates.
class LinkFemale : public engine::Behaviour, public engine::ICollisionListener2D {
  KL_COMPONENT(LinkFemale, engine::Behaviour)

 public:
  engine::Ref<ActionBlock> parentBlock;
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<LinkMale> linkedMale;
  // In the order the candidates came; an empty entry stands for a collider without a plug.
  std::vector<engine::Ref<LinkMale>> possibleMaleLinksSet;
  engine::Ref<LinkMale> closestPossibleLink;

  engine::Vector3 position() const;
  bool hasPossibleLink() const { return !possibleMaleLinksSet.empty(); }

  // Inserts this socket's chain behind the nearest candidate (before its old follower).
  void ConnectClosestPossibleLink();
  void DisconnectLink();
  static void CrossLink(LinkMale* male, LinkFemale* female);

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  static void Reflect(engine::Reflector<LinkFemale>&) {}
};

// The plug: its visibility is its sprite's alpha. Destroying it takes the following block along.
class LinkMale : public engine::Behaviour {
  KL_COMPONENT(LinkMale, engine::Behaviour)

 public:
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<ActionBlock> parentBlock;
  engine::Ref<LinkFemale> linkedFemale;

  engine::Vector3 position() const;
  // The block whose socket this plug holds, or none.
  ActionBlock* follower() const;
  void EnableSprite();
  void DisableSprite();

  void Awake() override;
  void OnDestroy() override;
  static void Reflect(engine::Reflector<LinkMale>&) {}
};

class StartBlock : public engine::Behaviour {
  KL_COMPONENT(StartBlock, engine::Behaviour)

 public:
  // The start block that woke last.
  static engine::Ref<StartBlock>& Instance();
  engine::Ref<LinkMale> maleLink;

  bool hasActionBlocks() const;
  ActionBlock* firstBlock() const;
  // Forgets the first block on the plug's side only.
  void ClearLink();

  void Awake() override;
  static void Reflect(engine::Reflector<StartBlock>& r);
};

}  // namespace games::blocks
