#include "engine/content/instantiate.h"

#include <algorithm>
#include <cstring>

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

// Objects and components in the tree: the most a copy makes.
void CountTree(const GameObject* g, size_t& objects, size_t& components) {
  ++objects;
  components += g->components().size();
  for (const auto& ch : g->children()) CountTree(ch.get(), objects, components);
}

// Copies a pair's fields, base types' first, through the fields' function objects.
void CopyChain(const Reflectable& src, Reflectable& dst, const TypeInfo* type, CloneContext& ctx) {
  if (type->base) CopyChain(src, dst, type->base, ctx);
  for (const FieldInfo& f : type->fields) f.copy(src, dst, ctx);
}

// Small runs without a call: two overlapping copies of a fixed size. GCC, seeing the copies
// inlined where a component is made, warns of sizes the runs there never have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
inline void CopyBytes(char* d, const char* s, uint32_t n) {
  if (n >= 4 && n <= 8) {
    std::memcpy(d, s, 4);
    std::memcpy(d + n - 4, s + n - 4, 4);
  } else if (n > 8 && n <= 16) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 8, s + n - 8, 8);
  } else if (n > 16 && n <= 32) {
    std::memcpy(d, s, 16);
    std::memcpy(d + n - 16, s + n - 16, 16);
  } else if (n > 32 && n <= 64) {
    std::memcpy(d, s, 32);
    std::memcpy(d + n - 32, s + n - 32, 32);
  } else {
    std::memcpy(d, s, n);
  }
}
#pragma GCC diagnostic pop

// Where a type's copier finds its part of an object: it is handed a plan of one call that only
// notes the address it is given.
thread_local const void* probedPart = nullptr;
void NotePart(const void* src, void*, CloneContext&) { probedPart = src; }
const TypeInfo& ProbePlan() {
  thread_local const TypeInfo probe = [] {
    TypeInfo t;
    t.fieldCopies.push_back({0, 0, &NotePart});
    return t;
  }();
  return probe;
}

// Each copied type's fields as one list of runs over the whole chain, base types' first, with
// offsets from the object's Reflectable part; built once per type and copy. A type whose fields
// are all plain values is copied as soon as its component is made, while both are at hand; the
// others wait until the whole tree exists, so references into it can be remapped.
class FieldPlans {
 public:
  // Copies the fields now, or returns false when they must wait for the whole tree. `hooks`
  // learns whether the type has Awake or OnEnable.
  bool CopyNow(const Reflectable& src, Reflectable& dst, const TypeInfo* type, CloneContext& ctx, bool& hooks) {
    const Plan& plan = For(type, src, dst, ctx);
    hooks |= plan.hooks;
    if (!plan.plain) return false;
    Apply(plan, src, dst, ctx);
    return true;
  }
  void Copy(const Pair& p, CloneContext& ctx) {
    const Plan& plan = For(p.type, *p.src, *p.dst, ctx);
    if (plan.byFunctionObjects)
      CopyChain(*p.src, *p.dst, p.type, ctx);
    else
      Apply(plan, *p.src, *p.dst, ctx);
  }

 private:
  struct Plan {
    const TypeInfo* type;
    size_t first, count;
    bool byFunctionObjects;
    bool plain;  // byte runs only
    bool hooks;  // Awake or OnEnable
  };
  void Apply(const Plan& plan, const Reflectable& src, Reflectable& dst, CloneContext& ctx) {
    const char* s = reinterpret_cast<const char*>(&src);
    char* d = reinterpret_cast<char*>(&dst);
    for (size_t i = plan.first, e = plan.first + plan.count; i < e; ++i) {
      const FieldCopy& f = runs_[i];
      if (f.copy)
        f.copy(s + f.offset, d + f.offset, ctx);
      else
        CopyBytes(d + f.offset, s + f.offset, f.size);
    }
  }
  const Plan& For(const TypeInfo* type, const Reflectable& src, Reflectable& dst, CloneContext& ctx) {
    for (const Plan& p : plans_)
      if (p.type == type) return p;
    return Build(type, src, dst, ctx);
  }
  // Out of line: once per type and copy.
  __attribute__((noinline)) const Plan& Build(const TypeInfo* type, const Reflectable& src, Reflectable& dst,
                                              CloneContext& ctx) {
    Plan plan{type, runs_.size(), 0, false, true, type->hasAwake || type->hasOnEnable};
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = type; t; t = t->base) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const TypeInfo* t = *it;
      if (!t->copyOwnFields) {
        if (!t->fields.empty()) plan.byFunctionObjects = true;  // fields added by hand
        continue;
      }
      probedPart = nullptr;
      t->copyOwnFields(ProbePlan(), src, dst, ctx);
      const std::ptrdiff_t delta = static_cast<const char*>(probedPart) - reinterpret_cast<const char*>(&src);
      for (FieldCopy f : t->fieldCopies) {
        f.offset = static_cast<uint32_t>(static_cast<std::ptrdiff_t>(f.offset) + delta);
        FieldCopy* last = runs_.size() > plan.first ? &runs_.back() : nullptr;
        if (last && !last->copy && !f.copy && last->offset + last->size == f.offset)
          last->size += f.size;
        else
          runs_.push_back(f);
      }
    }
    plan.count = runs_.size() - plan.first;
    for (size_t i = plan.first; i < runs_.size(); ++i) plan.plain = plan.plain && !runs_[i].copy;
    plan.plain = plan.plain && !plan.byFunctionObjects;
    plans_.push_back(plan);
    return plans_.back();
  }
  std::vector<FieldCopy> runs_;
  std::vector<Plan> plans_;
};

// What a copy collects while it builds the tree: the components whose fields wait for the whole
// tree, with their originals, and whether any of its types has Awake or OnEnable.
struct CopyList {
  FieldPlans plans;
  std::vector<Pair> pairs;
  bool hooks = false;
  const TypeInfo* placement = nullptr;  // the last object's, and whether it is a RectTransform
  bool rect = false;
  void Add(const Component* src, Component* dst, const TypeInfo* type, CloneContext& ctx) {
    if (!type) {
      hooks = true;  // nothing known of it: activated the careful way
      return;
    }
    if (!plans.CopyNow(*src, *dst, type, ctx, hooks)) pairs.push_back({src, dst, type});
  }
  // Fields after every object exists, so internal references can be remapped.
  void CopyRest(CloneContext& ctx) {
    for (const auto& p : pairs) plans.Copy(p, ctx);
  }
};
}  // namespace

// Builds the copy straight into its lists. The copy is detached until the end, so Attach's
// placement and activation work would do nothing for its objects.
class Instantiator {
  // A component of `src` that its copy gets (besides the placement, made with the object).
  static bool Copied(const GameObject* src, const Component* c) {
    return c != src->transform_ && !c->pendingDestroy();
  }
  static bool Copyable(const Component* c) {
    const TypeInfo* t = c->GetTypeInfo();
    return t && (t->make || t->create);
  }

 public:
  static std::unique_ptr<GameObject> CloneTree(const GameObject* src, CloneContext& ctx, CopyList& list) {
    const TypeInfo* placement = src->transform_->GetTypeInfo();
    if (placement != list.placement) {  // mostly one kind of placement in a tree
      list.placement = placement;
      list.rect = placement && placement->IsA(RectTransform::StaticType());
    }
    const bool rect = list.rect;
    std::unique_ptr<GameObject> g = GameObject::CreateDetached(src->name_, rect);
    if (g->tag_ != src->tag_) g->tag_ = src->tag_;  // mostly the default both have
    g->layer_ = src->layer_;
    g->activeSelf_ = src->activeSelf_;  // detached: inactive in the hierarchy either way
    list.Add(src->transform_, g->transform_, placement, ctx);
    g->components_.reserve(src->components_.size());
    for (const auto& c : src->components_) {
      if (!Copied(src, c.get())) continue;
      const TypeInfo* t = c->GetTypeInfo();
      if (!t || (!t->make && !t->create)) {
        Log::Error("Instantiate: component " + (t ? t->name : std::string("?")) + " cannot be copied");
        continue;
      }
      auto* nc = static_cast<Component*>(t->make ? t->make() : t->create().release());
      if (nc->enabled() != c->enabled()) nc->setEnabled(c->enabled());
      g->AddComponentInstance(std::unique_ptr<Component>(nc));  // detached: no lifecycle yet
      list.Add(c.get(), nc, t, ctx);
    }
    g->children_.reserve(src->children_.size());
    for (const auto& ch : src->children_) {
      if (ch->pendingDestroy_) continue;
      std::unique_ptr<GameObject> child = CloneTree(ch.get(), ctx, list);
      child->parent_ = g.get();
      g->children_.push_back(std::move(child));
    }
    return g;
  }

  // Where each object and component of the original went, for the fields that hold references
  // and for a component template's match. Nothing has run since CloneTree, so the same objects
  // and components are left out, in the same order.
  static void Map(const GameObject* src, GameObject* dst, CloneContext& ctx) {
    ctx.Add(src, dst);
    ctx.Add(src->transform_, dst->transform_);
    size_t k = 1;  // after the placement
    for (const auto& c : src->components_)
      if (Copied(src, c.get()) && Copyable(c.get()) && k < dst->components_.size())
        ctx.Add(c.get(), dst->components_[k++].get());
    size_t i = 0;
    for (const auto& ch : src->children_)
      if (!ch->pendingDestroy_ && i < dst->children_.size()) Map(ch.get(), dst->children_[i++].get(), ctx);
  }

  // Places the copy as Attach does. A copy none of whose components has Awake or OnEnable is
  // activated in one plain walk: no hook runs, so nothing can change the tree meanwhile.
  static GameObject* Place(std::unique_ptr<GameObject> copy, GameObject* parent, bool worldPositionStays,
                           bool hooks) {
    if (hooks) return GameObject::Attach(std::move(copy), parent, nullptr, worldPositionStays);
    const bool self = copy->activeSelf_;
    copy->activeSelf_ = false;  // placed without activation
    GameObject* raw = GameObject::Attach(std::move(copy), parent, nullptr, worldPositionStays);
    raw->activeSelf_ = self;
    ActivateWithoutHooks(raw, raw->ParentActive());
    return raw;
  }

 private:
  // As PropagateActive does for a new tree (nothing in it is active or pending destruction).
  static void ActivateWithoutHooks(GameObject* g, bool parentActive) {
    if (!g->activeSelf_ || !parentActive) return;
    g->activeInHierarchy_ = true;
    for (const auto& c : g->components_) GameObject::ActivateComponent(c.get());
    for (const auto& ch : g->children_) ActivateWithoutHooks(ch.get(), true);
  }
};

namespace detail {
std::unique_ptr<GameObject> CloneDetached(const GameObject* original) {
  CloneContext ctx;
  CopyList list;
  std::unique_ptr<GameObject> copy = Instantiator::CloneTree(original, ctx, list);
  if (!list.pairs.empty()) Instantiator::Map(original, copy.get(), ctx);
  list.CopyRest(ctx);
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
  CopyList list;
  std::unique_ptr<GameObject> copy = Instantiator::CloneTree(original, ctx, list);
  // Where everything went is needed only by fields holding references and by a component
  // template's match; a copy of plain values alone skips it.
  if (!list.pairs.empty() || (found && find)) {
    size_t objects = 0, components = 0;
    CountTree(original, objects, components);
    ctx.Reserve(objects + components);
    Instantiator::Map(original, copy.get(), ctx);
  }
  list.CopyRest(ctx);
  if (found && find) *found = static_cast<Component*>(ctx.Find(find));
  Transform* t = copy->transform();
  if (position) {
    t->setLocalPosition(*position);
    t->setLocalRotation(rotation ? *rotation : Quaternion(1, 0, 0, 0));
    return Instantiator::Place(std::move(copy), parent, parent != nullptr, list.hooks);
  }
  if (worldPositionStays && parent) {
    Vector3 wp = original->transform()->position();
    Quaternion wr = original->transform()->rotation();
    t->setLocalPosition(wp);
    t->setLocalRotation(wr);
    return Instantiator::Place(std::move(copy), parent, true, list.hooks);
  }
  return Instantiator::Place(std::move(copy), parent, false, list.hooks);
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
