#include "engine/content/instantiate.h"

#include <algorithm>

#include "engine/content/serialize.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
struct Pair {
  const Component* src;  // handle-guard: within one copy
  Component* dst;  // handle-guard: within one copy
  const TypeInfo* type;
};

size_t CountObjects(const GameObject* g) {
  size_t n = 1;
  for (const auto& ch : g->children()) n += CountObjects(ch.get());
  return n;
}

// Copies every pair's fields, base types' first. A copy holds few types, so each type's whole
// field list is gathered once instead of walking its bases for every component.
void CopyAllFields(const std::vector<Pair>& pairs, CloneContext& ctx) {
  std::vector<std::pair<const TypeInfo*, std::vector<const FieldInfo*>>> types;
  const TypeInfo* lastType = nullptr;
  const std::vector<const FieldInfo*>* lastFields = nullptr;
  for (const auto& p : pairs) {
    if (p.type != lastType) {
      auto it = std::find_if(types.begin(), types.end(), [&](const auto& t) { return t.first == p.type; });
      if (it == types.end()) it = types.insert(types.end(), {p.type, p.type->AllFields()});
      lastType = p.type;
      lastFields = &it->second;
    }
    for (const FieldInfo* f : *lastFields) f->copy(*p.src, *p.dst, ctx);
  }
}
}  // namespace

// Builds the copy straight into its lists. The copy is detached until the end, so Attach's
// placement and activation work would do nothing for its objects.
class Instantiator {
 public:
  static std::unique_ptr<GameObject> CloneTree(const GameObject* src, CloneContext& ctx, std::vector<Pair>& pairs) {
    const TypeInfo* placement = src->transform_->GetTypeInfo();
    const bool rect = placement && placement->IsA(RectTransform::StaticType());
    std::unique_ptr<GameObject> g = GameObject::CreateDetached(src->name_, rect);
    g->tag_ = src->tag_;
    g->layer_ = src->layer_;
    g->activeSelf_ = src->activeSelf_;  // detached: inactive in the hierarchy either way
    ctx.Add(src, g.get());
    ctx.Add(src->transform_, g->transform_);
    pairs.push_back({src->transform_, g->transform_, placement});
    g->components_.reserve(src->components_.size());
    for (const auto& c : src->components_) {
      if (c.get() == src->transform_ || c->pendingDestroy()) continue;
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
      pairs.push_back({c.get(), nc, t});
    }
    g->children_.reserve(src->children_.size());
    for (const auto& ch : src->children_) {
      if (ch->pendingDestroy_) continue;
      std::unique_ptr<GameObject> child = CloneTree(ch.get(), ctx, pairs);
      child->parent_ = g.get();
      g->children_.push_back(std::move(child));
    }
    return g;
  }
};

namespace detail {
std::unique_ptr<GameObject> CloneDetached(const GameObject* original) {
  CloneContext ctx;
  std::vector<Pair> pairs;
  std::unique_ptr<GameObject> copy = Instantiator::CloneTree(original, ctx, pairs);
  CopyAllFields(pairs, ctx);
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
  std::unique_ptr<GameObject> copy = Instantiator::CloneTree(original, ctx, pairs);
  // Fields after every object exists, so internal references can be remapped.
  CopyAllFields(pairs, ctx);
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
