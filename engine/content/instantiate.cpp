#include "engine/content/instantiate.h"

#include "engine/content/serialize.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
struct Pair {
  const Component* src;  // handle-guard: within one copy
  Component* dst;  // handle-guard: within one copy
};

size_t CountObjects(const GameObject* g) {
  size_t n = 1;
  for (const auto& ch : g->children()) n += CountObjects(ch.get());
  return n;
}

std::unique_ptr<GameObject> CloneTree(const GameObject* src, CloneContext& ctx, std::vector<Pair>& pairs) {
  const TypeInfo* placement = src->transform()->GetTypeInfo();
  const bool rect = placement && placement->IsA(RectTransform::StaticType());
  std::unique_ptr<GameObject> g = GameObject::CreateDetached(src->name(), rect);
  g->setTag(src->tag());
  g->setLayer(src->layer());
  g->SetActive(src->activeSelf());
  ctx.Add(src, g.get());
  ctx.Add(src->transform(), g->transform());
  pairs.push_back({src->transform(), g->transform()});
  for (const auto& c : src->components()) {
    if (c.get() == src->transform() || c->pendingDestroy()) continue;
    const TypeInfo* t = c->GetTypeInfo();
    if (!t || !t->create) {
      Log::Error("Instantiate: component " + (t ? t->name : std::string("?")) + " cannot be copied");
      continue;
    }
    std::unique_ptr<Reflectable> made = t->create();
    auto* nc = static_cast<Component*>(made.release());
    nc->setEnabled(c->enabled());
    g->AddComponentInstance(std::unique_ptr<Component>(nc));  // detached: no lifecycle yet
    ctx.Add(c.get(), nc);
    pairs.push_back({c.get(), nc});
  }
  for (const auto& ch : src->children()) {
    if (ch->pendingDestroy()) continue;
    GameObject::Attach(CloneTree(ch.get(), ctx, pairs), g.get());
  }
  return g;
}
}  // namespace

namespace detail {
std::unique_ptr<GameObject> CloneDetached(const GameObject* original) {
  CloneContext ctx;
  std::vector<Pair> pairs;
  std::unique_ptr<GameObject> copy = CloneTree(original, ctx, pairs);
  for (const auto& p : pairs) CopyFields(*p.src, *p.dst, *p.src->GetTypeInfo(), ctx);
  return copy;
}

GameObject* InstantiateWithMap(const GameObject* original, GameObject* parent, bool worldPositionStays,
                               const Vector3* position, const Quaternion* rotation, const Component* find,
                               Component** found) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  CloneContext ctx;
  std::vector<Pair> pairs;
  const size_t objects = CountObjects(original);
  ctx.Reserve(objects * 3);
  pairs.reserve(objects * 2);
  std::unique_ptr<GameObject> copy = CloneTree(original, ctx, pairs);
  // Fields after every object exists, so internal references can be remapped.
  for (const auto& p : pairs) CopyFields(*p.src, *p.dst, *p.src->GetTypeInfo(), ctx);
  if (found && find) *found = static_cast<Component*>(ctx.Find(find));
  Transform* t = copy->transform();
  if (position) {
    t->setLocalPosition(*position);
    t->setLocalRotation(rotation ? *rotation : Quaternion(1, 0, 0, 0));
    return GameObject::Attach(std::move(copy), parent, nullptr, parent != nullptr);
  }
  if (worldPositionStays && parent) {
    Vector3 wp = original->transform()->position();
    Quaternion wr = original->transform()->rotation();
    t->setLocalPosition(wp);
    t->setLocalRotation(wr);
    return GameObject::Attach(std::move(copy), parent, nullptr, true);
  }
  return GameObject::Attach(std::move(copy), parent);
}
}  // namespace detail

GameObject* Instantiate(const GameObject* original) {
  return detail::InstantiateWithMap(original, nullptr, false, nullptr, nullptr, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
  return detail::InstantiateWithMap(original, parent, worldPositionStays, nullptr, nullptr, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
  return detail::InstantiateWithMap(original, parent, true, &position, &rotation, nullptr, nullptr);
}

}  // namespace engine
