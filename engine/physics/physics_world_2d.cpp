/*
 * Mirrors Transforms into Box2D bodies and fixtures, steps the simulation, writes the poses back
 * and turns contacts and overlaps into enter, stay and exit messages. A collider under an active
 * rigidbody puts its fixtures on that body; otherwise it gets a static body of its own. A fixed
 * step must run in order: sync, move targets, solver, write-back, collisions, triggers. Each
 * rigidbody's lastWorld_ holds the matrix last exchanged with Box2D, which lets a later sync tell
 * an outside move from the simulation's own.
 */
#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_hooks.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/listener_delivery.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/time/time.h"

namespace engine {

namespace {

b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 G(b2Vec2 v) { return {v.x, v.y}; }

// Inverse rotation by `angle` radians.
Vector2 Unrotate(Vector2 v, float c, float s) { return {c * v.x + s * v.y, -s * v.x + c * v.y}; }

// Drops depth and reads the angle from the x axis column: a quarter turn about z gives (0, 1) and
// so pi/2. Scale and tilt are not lost, since SyncCollider carries them into the shapes.
void PoseOf(const Matrix4& m, Vector2& pos, float& angle) {
  pos = {m[3].x, m[3].y};
  angle = std::atan2(m[0].y, m[0].x);
}

// Lets a lambda serve as a Box2D query callback; returning true continues the query and false ends
// it.
template <class F>
struct QueryAdaptor : b2QueryCallback {
  F fn;
  explicit QueryAdaptor(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* f) override { return fn(f); }
};

// Polygons Box2D would weld into a default box are refused.
bool UsablePolygon(const std::vector<b2Vec2>& p) {
  if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
  // Box2D welds corners closer than half a slop: a box seen edge-on (turned about y) would weld
  // down to a line and fail its hull.
  for (size_t i = 0; i < p.size(); ++i)
    if (b2DistanceSquared(p[i], p[(i + 1) % p.size()]) < b2_linearSlop * b2_linearSlop) return false;
  // Sums to twice the signed area, 2 for a unit square; the absolute value accepts either winding.
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) area += b2Cross(p[i], p[(i + 1) % p.size()]);
  return std::fabs(area) * 0.5f > b2_linearSlop * b2_linearSlop;
}

}  // namespace

PhysicsWorld2D& PhysicsWorld2D::Get() {
  static PhysicsWorld2D* instance = [] {
    auto* w = new PhysicsWorld2D();  // lives for the process, like the frame hooks
    FrameHooks::Add(FramePhase::FixedStep, [w] { w->FixedStep(); });
    return w;
  }();
  return *instance;
}

PhysicsWorld2D::PhysicsWorld2D() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {}

// True for a registered collider with at least one fixture on an enabled body and a layer in the
// mask. Rebuild can refuse every shape, so being registered does not imply having fixtures.
bool PhysicsWorld2D::Usable(const Collider2D* c, int layerMask) {
  if (!c || !c->registered_ || c->fixtures_.empty()) return false;
  if (!c->fixtureBody_->IsEnabled()) return false;
  return (layerMask & (1 << (c->gameObject()->layer() & 31))) != 0;
}

PhysicsWorld2D::Key PhysicsWorld2D::MakeKey(Collider2D* a, Collider2D* b) {
  return a->serial_ < b->serial_ ? Key{a->serial_, b->serial_} : Key{b->serial_, a->serial_};
}

void PhysicsWorld2D::Add(Collider2D* c) {
  if (c->registered_) return;
  c->registered_ = true;
  c->serial_ = nextSerial_++;
  // Forces SyncCollider past its early returns, so the first sync builds the fixtures.
  c->shapeDirty_ = true;
  c->rigidbody_ = nullptr;
  colliders_.push_back(c);
  SyncCollider(c, true);
}

// Exit messages are prepared while the pairs still exist but run last, when the collider is
// already out of the world and both maps.
void PhysicsWorld2D::Remove(Collider2D* c, bool notify) {
  if (!c->registered_) return;
  std::vector<std::function<void()>> events;
  auto drop = [&](std::map<Key, Pair>& pairs, bool trigger) {
    for (auto it = pairs.begin(); it != pairs.end();) {
      Pair& p = it->second;
      if (p.rawA != c && p.rawB != c) { ++it; continue; }
      // Raw pointers: the collider may already be marked destroyed; every collider leaves
      // the world in its OnDestroy, so both are still valid here.
      Collider2D* other = p.rawA == c ? p.rawB : p.rawA;
      if (trigger) {
        events.push_back([c, other] {  // handle-guard: run before this call returns
          Deliver(other, [&](ICollisionListener2D* l) { l->OnTriggerExit2D(c); });
          Deliver(c, [&](ICollisionListener2D* l) { l->OnTriggerExit2D(other); });
        });
      } else {
        // toA is the copy meant for side a and names a as otherCollider, so a match means c is
        // side a and receives toA.
        bool first = p.toA.otherCollider == c;
        Collision2D toSelf = first ? p.toA : p.toB, toOther = first ? p.toB : p.toA;
        events.push_back([c, other, toSelf, toOther] {  // handle-guard: run before this call returns
          Deliver(other, [&](ICollisionListener2D* l) { l->OnCollisionExit2D(toOther); });
          Deliver(c, [&](ICollisionListener2D* l) { l->OnCollisionExit2D(toSelf); });
        });
      }
      it = pairs.erase(it);
    }
  };
  drop(triggers_, true);
  drop(collisions_, false);
  // Fixtures go before the body: Box2D frees a body's fixtures with it, and destroying them
  // afterwards would touch freed memory. On a shared rigidbody, the body itself stays.
  ReleaseFixtures(c);
  if (c->ownBody_) world_->DestroyBody(c->ownBody_);
  c->ownBody_ = nullptr;
  c->fixtureBody_ = nullptr;
  c->rigidbody_ = nullptr;
  c->registered_ = false;
  std::erase(colliders_, c);
  // Without notify the queued messages are discarded, but the pairs are gone all the same.
  if (notify)
    for (auto& e : events) e();
}

void PhysicsWorld2D::Add(Rigidbody2D* rb) {
  if (rb->body_) return;
  Transform* t = rb->transform();
  Vector2 pos;
  float angle;
  PoseOf(t->localToWorldMatrix(), pos, angle);
  b2BodyDef def;
  def.position = B(pos);
  def.angle = angle;
  // Restores the velocity saved when the body was last removed.
  def.linearVelocity = B(rb->pendingVelocity_);
  rb->body_ = world_->CreateBody(&def);
  // Matches the pose just given to the body, so the sync below does not see it as moved.
  rb->lastWorld_ = t->localToWorldMatrix();
  rb->ApplySettings();
  bodies_.push_back(rb);
  for (Collider2D* c : colliders_) c->shapeDirty_ = true;  // some may move onto this body
  Sync(true);
}

void PhysicsWorld2D::Remove(Rigidbody2D* rb) {
  if (!rb->body_) return;
  // Saved so that adding the rigidbody again resumes with the same motion.
  rb->pendingVelocity_ = G(rb->body_->GetLinearVelocity());
  // Colliders must let go before DestroyBody frees their fixtures. The dirty flag makes the next
  // sync place them on another body.
  for (Collider2D* c : colliders_) {
    if (c->fixtureBody_ != rb->body_) continue;
    c->fixtures_.clear();  // they go with the body
    c->fixtureBody_ = nullptr;
    c->rigidbody_ = nullptr;
    c->shapeDirty_ = true;
  }
  world_->DestroyBody(rb->body_);
  rb->body_ = nullptr;
  std::erase(bodies_, rb);
}

// Needs fixtureBody_ to be the live body that owns the fixtures; with no body the list is just
// cleared.
void PhysicsWorld2D::ReleaseFixtures(Collider2D* c) {
  if (c->fixtureBody_)
    for (b2Fixture* f : c->fixtures_) c->fixtureBody_->DestroyFixture(f);
  c->fixtures_.clear();
}

// Bodies first, because SyncCollider measures each attached collider against its body's current
// pose.
void PhysicsWorld2D::Sync(bool full) {
  for (Rigidbody2D* rb : bodies_) SyncBody(rb);
  for (Collider2D* c : colliders_) SyncCollider(c, full);
}

void PhysicsWorld2D::SyncBody(Rigidbody2D* rb) {
  Matrix4 m = rb->transform()->localToWorldMatrix();
  // An exact match means nothing but the simulation has moved the object since the last exchange.
  if (m == rb->lastWorld_) return;
  rb->lastWorld_ = m;
  Vector2 pos;
  float angle;
  PoseOf(m, pos, angle);
  rb->body_->SetTransform(B(pos), angle);
  // A sleeping body would otherwise not react to its new surroundings.
  rb->body_->SetAwake(true);
}

// Walks from the collider's object to the root and compares local placement with the stored
// snapshot. Comparing transform pointers also catches a change of parent.
bool PhysicsWorld2D::ChainUnchanged(const Collider2D* c) {
  size_t i = 0;
  for (const GameObject* g = c->gameObject(); g; g = g->parent(), ++i) {
    if (i >= c->chain_.size()) return false;
    const auto& link = c->chain_[i];
    const Transform* t = g->transform();
    if (link.t != t || link.p != t->localPosition() || link.r != t->localRotation() || link.s != t->localScale())
      return false;
  }
  // Catches a chain that got shorter: three stored links but two objects now gives 2 != 3.
  return i == c->chain_.size();
}

void PhysicsWorld2D::SyncCollider(Collider2D* c, bool full) {
  Transform* t = c->transform();
  if (full || c->shapeDirty_) {
    Rigidbody2D* rb = c->GetComponentInParent<Rigidbody2D>(true);
    // A rigidbody that has no Box2D body at the moment counts as none, and the collider falls back
    // to a static body.
    c->rigidbody_ = rb && rb->body_ ? rb : nullptr;
  }
  Rigidbody2D* rb = c->rigidbody_;
  // Quick exit for static colliders with nothing moved up the chain, which avoids computing the
  // world matrix. Attached colliders go on, as their placement is relative to a body.
  if (!rb && !c->shapeDirty_ && c->ownBody_ && c->fixtureBody_ == c->ownBody_ && ChainUnchanged(c)) return;
  c->chain_.clear();
  for (const GameObject* g = c->gameObject(); g; g = g->parent()) {
    const Transform* gt = g->transform();
    c->chain_.push_back({gt, gt->localPosition(), gt->localRotation(), gt->localScale()});
  }

  Matrix4 m = t->localToWorldMatrix();
  b2Body* body;
  Vector2 bodyPos;
  float bodyAngle;
  if (rb) {
    // The collider has come under a rigidbody, so its static body goes. fixtureBody_ is cleared
    // too, or Rebuild would release fixtures from a destroyed body.
    if (c->ownBody_) {
      ReleaseFixtures(c);
      world_->DestroyBody(c->ownBody_);
      c->ownBody_ = nullptr;
      c->fixtureBody_ = nullptr;
    }
    body = rb->body_;
    bodyPos = G(body->GetPosition());
    bodyAngle = body->GetAngle();
  } else {
    PoseOf(m, bodyPos, bodyAngle);
    if (!c->ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = B(bodyPos);
      def.angle = bodyAngle;
      c->ownBody_ = world_->CreateBody(&def);
    } else if (G(c->ownBody_->GetPosition()) != bodyPos || c->ownBody_->GetAngle() != bodyAngle) {
      // Moving the body carries its fixtures along, so a plain move or turn needs no rebuild.
      c->ownBody_->SetTransform(B(bodyPos), bodyAngle);
    }
    body = c->ownBody_;
  }
  float co = std::cos(bodyAngle), si = std::sin(bodyAngle);
  // The object's x and y axes as seen from the body, with scale and skew included. For a body and
  // collider both turned a quarter with scale 2, the x column (0, 2) becomes (2, 0).
  Vector2 lin0 = Unrotate({m[0].x, m[0].y}, co, si);
  Vector2 lin1 = Unrotate({m[1].x, m[1].y}, co, si);
  // The collider's origin in the body's frame; zero when the collider has its own body.
  Vector2 shift = Unrotate(Vector2(m[3].x, m[3].y) - bodyPos, co, si);
  // Tolerance: re-deriving the same placement gives float noise.
  auto same = [](Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f; };
  if (!c->shapeDirty_ && body == c->fixtureBody_ && same(lin0, c->lin0_) && same(lin1, c->lin1_) &&
      same(shift, c->shift_))
    return;
  // Stored only on a rebuild, so small drifts add up against the old values until they pass the
  // tolerance. Rebuild reads these, so they must be set first.
  c->lin0_ = lin0;
  c->lin1_ = lin1;
  c->shift_ = shift;
  Rebuild(c, body);
}

void PhysicsWorld2D::Rebuild(Collider2D* c, b2Body* body) {
  if (c->fixtureBody_ != body) {
    // Must come before the switch, since ReleaseFixtures destroys on the body in fixtureBody_.
    ReleaseFixtures(c);
    c->fixtureBody_ = body;
  } else {
    ReleaseFixtures(c);
  }
  c->shapeDirty_ = false;
  std::vector<Collider2D::LocalShape> shapes;
  c->BuildShapes(shapes);
  // Offset first, then axes, then shift. With offset (1, 0), axes (2, 0) and (0, 3) and shift (5,
  // 0), the point (1, 1) becomes (2, 1) and ends at (9, 3).
  auto map = [c](Vector2 p) {
    p += c->offset_;
    return c->lin0_ * p.x + c->lin1_ * p.y + c->shift_;
  };
  // Box2D has no ellipses, so a circle grows by the larger scale: radius 0.5 under scale 2 by 3
  // becomes 1.5.
  float radiusScale = std::max(glm::length(c->lin0_), glm::length(c->lin1_));
  b2FixtureDef def;
  def.isSensor = c->isTrigger_;
  def.density = 1;
  def.friction = 0.4f;
  // ColliderOf reads this back to get from a fixture to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  for (const auto& s : shapes) {
    if (s.circle) {
      b2CircleShape circle;
      circle.m_p = B(map(s.center));
      circle.m_radius = s.radius * radiusScale;
      // Written as a negation so that a NaN radius is skipped as well as a tiny one.
      if (!(circle.m_radius > b2_linearSlop * 0.5f)) continue;
      // CreateFixture copies the shape, so pointing at a local is enough.
      def.shape = &circle;
      c->fixtures_.push_back(body->CreateFixture(&def));
    } else {
      std::vector<b2Vec2> pts;
      for (Vector2 p : s.points) pts.push_back(B(map(p)));
      if (!UsablePolygon(pts)) continue;
      b2PolygonShape poly;
      poly.Set(pts.data(), static_cast<int32>(pts.size()));
      def.shape = &poly;
      c->fixtures_.push_back(body->CreateFixture(&def));
    }
  }
  // Creating a fixture with density makes Box2D recompute the body's mass, so the rigidbody's
  // settings are applied again.
  if (c->rigidbody_) c->rigidbody_->ApplySettings();
}

void PhysicsWorld2D::FixedStep() {
  Sync(true);
  const float dt = static_cast<float>(Time::fixedDeltaTime());
  // A zero step would divide by zero for move targets; transforms have still been synced, but no
  // messages are sent.
  if (dt <= 0) return;
  struct Move {
    Rigidbody2D* rb;
    b2Vec2 saved;
  };
  std::vector<Move> moves;
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->hasMoveTarget_) continue;
    b2Body* b = rb->body_;
    moves.push_back({rb, b->GetLinearVelocity()});
    // The velocity that covers the distance in one step: 1 unit in 0.02 s needs 50 units per
    // second. Going through the solver lets the body push and be blocked on the way.
    b->SetLinearVelocity(B((rb->moveTarget_ - G(b->GetPosition())) / dt));
    b->SetAwake(true);
  }
  world_->Step(dt, 8, 3);
  for (const Move& mv : moves) {
    b2Body* b = mv.rb->body_;
    if (!b) continue;
    // A kinematic body lands exactly on its target, while others stay where the solver left them.
    if (mv.rb->bodyType_ == RigidbodyType2D::Kinematic) b->SetTransform(B(mv.rb->moveTarget_), b->GetAngle());
    // The move's velocity was a means to get there, so the body's own one returns.
    b->SetLinearVelocity(mv.saved);
    mv.rb->hasMoveTarget_ = false;
  }
  // Simulated placement back to the transforms, keeping depth and the other rotation axes.
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    Vector2 pos;
    float angle;
    PoseOf(rb->lastWorld_, pos, angle);
    // A body that did not move leaves its transform untouched.
    if (G(b->GetPosition()) == pos && b->GetAngle() == angle) continue;
    Transform* t = rb->transform();
    Vector3 wp = t->position();
    t->setPosition({b->GetPosition().x, b->GetPosition().y, wp.z});
    Vector3 e = t->eulerAngles();
    if (std::fabs(b->GetAngle() - angle) > 1e-7f) t->setEulerAngles({e.x, e.y, glm::degrees(b->GetAngle())});
    // Without this the next SyncBody would take the write-back for an outside move, reset the pose
    // and wake the body.
    rb->lastWorld_ = t->localToWorldMatrix();
    // The transform round trip may differ by float noise; the body stays authoritative.
  }
  // Messages come after the write-back, so listeners see this step's positions.
  UpdateCollisions();
  UpdateTriggers();
}

void PhysicsWorld2D::UpdateCollisions() {
  std::map<Key, Pair> now;
  for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
    // Box2D keeps a contact as soon as bounding boxes overlap; touching means the shapes really
    // meet.
    if (!k->IsTouching() || !k->IsEnabled()) continue;
    b2Fixture* fa = k->GetFixtureA();
    b2Fixture* fb = k->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) continue;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) continue;
    // Fixtures swap along with the colliders, or the velocities below would belong to the wrong
    // side.
    if (b->serial_ < a->serial_) {
      std::swap(a, b);
      std::swap(fa, fb);
    }
    Key key{a->serial_, b->serial_};
    // Colliders with several fixtures can have several contacts; the first one listed supplies the
    // details.
    if (now.count(key)) continue;
    Pair p{a, b, a, b, {}, {}};
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    std::vector<Vector2> points;
    // Entries of wm.points past pointCount are not filled in.
    for (int i = 0; i < k->GetManifold()->pointCount; ++i) points.push_back(G(wm.points[i]));
    Vector2 va = G(fa->GetBody()->GetLinearVelocity()), vb = G(fb->GetBody()->GetLinearVelocity());
    // Each side gets the other's velocity relative to its own: va (1, 0) and vb (-2, 0) give (-3,
    // 0) here and (3, 0) for toB.
    p.toA = {b, a, b->rigidbody_, vb - va, points};
    p.toB = {a, b, a->rigidbody_, va - vb, points};
    now.emplace(key, std::move(p));
  }
  std::vector<std::function<void()>> events;
  for (auto& [key, p] : now) {
    auto old = collisions_.find(key);
    bool entered = old == collisions_.end();
    Ref<Collider2D> a = p.a, b = p.b;
    Collision2D toA = p.toA, toB = p.toB;
    if (!entered) {  // keep the first contact's details
      toA = old->second.toA;
      toB = old->second.toB;
      // Written back into the new map so that later stays and the exit still carry the details of
      // the enter.
      p.toA = toA;
      p.toB = toB;
    }
    events.push_back([a, b, toA, toB, entered] {
      if (a && b) Deliver(a.get(), [&](ICollisionListener2D* l) { entered ? l->OnCollisionEnter2D(toA) : l->OnCollisionStay2D(toA); });
      if (a && b) Deliver(b.get(), [&](ICollisionListener2D* l) { entered ? l->OnCollisionEnter2D(toB) : l->OnCollisionStay2D(toB); });
    });
  }
  for (auto& [key, p] : collisions_) {
    if (now.count(key)) continue;
    Ref<Collider2D> a = p.a, b = p.b;
    Collision2D toA = p.toA, toB = p.toB;
    events.push_back([a, b, toA, toB] {
      if (a && b) Deliver(a.get(), [&](ICollisionListener2D* l) { l->OnCollisionExit2D(toA); });
      if (a && b) Deliver(b.get(), [&](ICollisionListener2D* l) { l->OnCollisionExit2D(toB); });
    });
  }
  // Replaced before any listener runs, so a Remove made by one edits the current pairs.
  collisions_ = std::move(now);
  for (auto& e : events) e();
}

// Asks the broad phase for fixtures near each trigger, then tests the real shapes. Two colliders
// without rigidbodies can pair here, unlike in the 3D step.
void PhysicsWorld2D::UpdateTriggers() {
  std::map<Key, Pair> now;
  for (Collider2D* c : colliders_) {
    if (!c->isTrigger_ || !Usable(c, ~0)) continue;
    for (b2Fixture* f : c->fixtures_) {
      QueryAdaptor q([&](b2Fixture* g) {
        Collider2D* o = ColliderOf(g);
        if (!o || o == c || !Usable(o, ~0)) return true;
        if (c->rigidbody_ && c->rigidbody_ == o->rigidbody_) return true;  // parts of one body
        Key key = MakeKey(c, o);
        // Reached again when both sides are triggers or either has several fixtures.
        if (now.count(key)) return true;
        // The broad phase compares enlarged boxes, so a candidate may not overlap at all.
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                           g->GetBody()->GetTransform()))
          return true;
        Collider2D* a = c->serial_ < o->serial_ ? c : o;
        Collider2D* b = a == c ? o : c;
        now.emplace(key, Pair{a, b, a, b, {}, {}});
        return true;
      });
      // A fixture has a bounding box only while its body is enabled, which Usable has checked.
      // Circles and polygons have a single child, hence index 0.
      world_->QueryAABB(&q, f->GetAABB(0));
    }
  }
  std::vector<std::function<void()>> events;
  for (auto& [key, p] : now) {
    bool entered = !triggers_.count(key);
    Ref<Collider2D> a = p.a, b = p.b;
    events.push_back([a, b, entered] {
      if (a && b) Deliver(a.get(), [&](ICollisionListener2D* l) { entered ? l->OnTriggerEnter2D(b.get()) : l->OnTriggerStay2D(b.get()); });
      if (a && b) Deliver(b.get(), [&](ICollisionListener2D* l) { entered ? l->OnTriggerEnter2D(a.get()) : l->OnTriggerStay2D(a.get()); });
    });
  }
  for (auto& [key, p] : triggers_) {
    if (now.count(key)) continue;
    Ref<Collider2D> a = p.a, b = p.b;
    events.push_back([a, b] {
      if (a && b) Deliver(a.get(), [&](ICollisionListener2D* l) { l->OnTriggerExit2D(b.get()); });
      if (a && b) Deliver(b.get(), [&](ICollisionListener2D* l) { l->OnTriggerExit2D(a.get()); });
    });
  }
  triggers_ = std::move(now);
  for (auto& e : events) e();
}

// The rigidbody is read at delivery, so its object is passed along only while the collider is
// still attached.
void PhysicsWorld2D::Deliver(Collider2D* self, const std::function<void(ICollisionListener2D*)>& fn) {
  physics_detail::DeliverToListeners<ICollisionListener2D>(
      self->gameObject(), self->rigidbody_ ? self->rigidbody_->gameObject() : nullptr, fn);
}

}  // namespace engine
