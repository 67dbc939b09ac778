/*
 * Turns JSON object trees into detached GameObjects, and GameObjects back into JSON. The template
 * and scene readers check the top of their file and hand its objects to ReadObjectTrees, where a
 * Reader walks objects, components and children recursively and collects ids on the way.
 * References are settled by the context's fixups, which run once the whole list is built, so that
 * an object may refer to a later one. A placed template comes from Resources, which may call back
 * into this code for the template's own file. Writing takes two passes over the trees, the first
 * to give out ids and the second to produce the JSON.
 */
#include "engine/content/object_file.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/content/serialize.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

namespace engine {

// Parsing is told not to throw: bad JSON comes back as a discarded value, so the error raised here
// can name the file. Binary mode keeps the size from tellg equal to the number of bytes read.
Json ReadJsonFile(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) throw ContentError(filePath + ": file not found");
  in.seekg(0, std::ios::end);
  std::string text(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) throw ContentError(filePath + ": not valid JSON");
  return j;
}

namespace {

// Templates placed in templates: a file that places itself would never end.
thread_local int templateDepth = 0;
// The check comes before a load, so with 16 template loads open on this thread the next nested one
// fails.
constexpr int kMaxTemplateDepth = 16;

// One Reader serves one ReadObjectTrees call. A placed template is read by a Reader of its own, so
// its ids neither clash with those of the placing file nor can be referred to from it.
struct Reader {
  ReadContext ctx;
  std::map<std::string, Object*> ids;  // handle-guard: within one read

  // A missing id is fine. Objects and components share one map, so an object and a component in
  // the same file cannot both be called "play"; emplace keeps the first entry and reports the
  // second.
  void RegisterId(const Json& j, Object* o, const char* key = "id") {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string() || it->get<std::string>().empty()) ctx.Fail("\"id\" must be a non-empty text");
    std::string id = it->get<std::string>();
    if (!ids.emplace(id, o).second) ctx.Fail("duplicate id \"" + id + "\"");
  }

  // Members that are absent are not touched, so a placed template keeps its own values for them.
  // If a file gives both rotation forms, localEulerAngles is applied after localRotation and
  // decides.
  void ReadTransform(Transform* t, const Json& j) {
    if (!j.is_object()) ctx.Fail("expected an object");
    CheckKnownMembers(j, {"localPosition", "localRotation", "localEulerAngles", "localScale"}, ctx);
    if (j.contains("localPosition")) {
      FieldScope s(ctx, "localPosition");
      Vector3 p;
      Serializer<Vector3>::Read(p, j["localPosition"], ctx);
      t->setLocalPosition(p);
    }
    if (j.contains("localRotation")) {
      FieldScope s(ctx, "localRotation");
      Quaternion q;
      Serializer<Quaternion>::Read(q, j["localRotation"], ctx);
      t->setLocalRotation(q);
    }
    if (j.contains("localEulerAngles")) {
      FieldScope s(ctx, "localEulerAngles");
      Vector3 e;
      Serializer<Vector3>::Read(e, j["localEulerAngles"], ctx);
      t->setLocalEulerAngles(e);
    }
    if (j.contains("localScale")) {
      FieldScope s(ctx, "localScale");
      Vector3 sc;
      Serializer<Vector3>::Read(sc, j["localScale"], ctx);
      t->setLocalScale(sc);
    }
  }

  // A copy of the template at `pathJson`; the object's own members then change or add to it.
  std::unique_ptr<GameObject> PlaceTemplate(const Json& pathJson, bool rect) {
    FieldScope s(ctx, "template");
    if (!pathJson.is_string() || pathJson.get<std::string>().empty()) ctx.Fail("expected a template path");
    const std::string path = pathJson.get<std::string>();
    if (templateDepth >= kMaxTemplateDepth) ctx.Fail("templates placed " + std::to_string(kMaxTemplateDepth) + " deep: \"" + path + "\" places itself?");
    GameObject* tmpl = nullptr;
    {
      // The destructor lowers the count even when the load throws. The block ends before the copy
      // is made, because nested files are read during the load.
      struct Depth {
        Depth() { ++templateDepth; }
        ~Depth() { --templateDepth; }
      } depth;
      tmpl = Resources::LoadTemplateRoot(path);
    }
    if (!tmpl) ctx.Fail("missing template \"" + path + "\"");
    // ReadObject later casts this object's transform to RectTransform without a check and relies
    // on this test.
    if (rect && !dynamic_cast<RectTransform*>(tmpl->transform())) ctx.Fail("template \"" + path + "\" has no rectTransform");
    return detail::CloneDetached(tmpl);
  }

  // The object is first created or copied from its template, then the file's members are laid over
  // it, then components and children are added. The unique_ptr owns the partly built tree, so a
  // failure at a later step frees it.
  std::unique_ptr<GameObject> ReadObject(const Json& j) {
    if (!j.is_object()) ctx.Fail("expected an object");
    CheckKnownMembers(j, {"name", "id", "template", "tag", "layer", "active", "transform", "rectTransform", "components", "children"},
                      ctx);
    std::string name = "GameObject";
    if (j.contains("name")) {
      FieldScope s(ctx, "name");
      Serializer<std::string>::Read(name, j["name"], ctx);
    }
    // The name is read before the rest so that errors further down can say which object they
    // belong to.
    FieldScope named(ctx, name);
    bool rect = j.contains("rectTransform");
    std::unique_ptr<GameObject> g;
    if (j.contains("template")) {
      g = PlaceTemplate(j["template"], rect);
      // Without this condition the fallback "GameObject" would overwrite the name that came with
      // the template.
      if (j.contains("name")) g->setName(name);
    } else {
      g = GameObject::CreateDetached(name, rect);
    }
    RegisterId(j, g.get());
    if (j.contains("tag")) {
      FieldScope s(ctx, "tag");
      std::string tag;
      Serializer<std::string>::Read(tag, j["tag"], ctx);
      g->setTag(tag);
    }
    if (j.contains("layer")) {
      FieldScope s(ctx, "layer");
      int layer = 0;
      Serializer<int>::Read(layer, j["layer"], ctx);
      g->setLayer(layer);
    }
    if (j.contains("active")) {
      FieldScope s(ctx, "active");
      bool a = true;
      Serializer<bool>::Read(a, j["active"], ctx);
      g->SetActive(a);  // detached: no lifecycle runs
    }
    if (j.contains("transform")) {
      FieldScope s(ctx, "transform");
      ReadTransform(g->transform(), j["transform"]);
    }
    if (rect) {
      FieldScope s(ctx, "rectTransform");
      auto* rt = static_cast<RectTransform*>(g->transform());
      // localEulerAngles is named here as a member ReadFields should leave to the caller; it is
      // applied just below, after the reflected fields.
      ReadFields(*rt, RectTransform::StaticType(), j["rectTransform"], ctx, {"localEulerAngles"});
      if (j["rectTransform"].contains("localEulerAngles")) {
        Vector3 e;
        Serializer<Vector3>::Read(e, j["rectTransform"]["localEulerAngles"], ctx);
        rt->setLocalEulerAngles(e);
      }
    }
    ReadComponents(j, g.get());
    ReadChildren(j, g.get());
    return g;
  }

  // Adds to whatever components the object has: g may be new, a copy of a template, or an object
  // inside such a copy reached through AddToDescendant.
  void ReadComponents(const Json& j, GameObject* g) {
    if (j.contains("components")) {
      FieldScope s(ctx, "components");
      const Json& comps = j["components"];
      if (!comps.is_array()) ctx.Fail("expected a list");
      for (size_t i = 0; i < comps.size(); ++i) {
        FieldScope e(ctx, "[" + std::to_string(i) + "]");
        const Json& cj = comps[i];
        // "$type"/"$id" leave "type" and "id" free for fields of the same name.
        const char* typeKey = cj.is_object() && cj.contains("$type") ? "$type" : "type";
        const char* idKey = cj.is_object() && cj.contains("$id") ? "$id" : "id";
        if (!cj.is_object() || !cj.contains(typeKey) || !cj[typeKey].is_string()) ctx.Fail("a component needs a \"$type\"");
        std::string tn = cj[typeKey].get<std::string>();
        const TypeInfo* t = TypeRegistry::Find(tn);
        if (!t || !t->create || !t->IsA(Component::StaticType())) ctx.Fail("unknown component type \"" + tn + "\"");
        // Transform types are components too and would pass the test above, but the object already
        // has its placement.
        if (t->IsA(Transform::StaticType())) ctx.Fail("placement goes in \"transform\" or \"rectTransform\"");
        std::unique_ptr<Reflectable> made = t->create();
        auto* c = static_cast<Component*>(made.get());
        FieldScope typed(ctx, tn);
        // `made` still owns the component here, because reading a field can throw. Ownership moves
        // to the object only after the fields and "enabled" have been read.
        ReadFields(*c, *t, cj, ctx, {typeKey, idKey, "enabled"});
        if (cj.contains("enabled")) {
          bool en = true;
          Serializer<bool>::Read(en, cj["enabled"], ctx);
          c->setEnabled(en);
        }
        made.release();
        g->AddComponentInstance(std::unique_ptr<Component>(c));  // detached: no Awake yet
        RegisterId(cj, c, idKey);
      }
    }
  }

  // An entry with a "path" extends an object that exists already; another entry is read as a new
  // child and attached in list order.
  void ReadChildren(const Json& j, GameObject* g) {
    if (j.contains("children")) {
      FieldScope s(ctx, "children");
      const Json& kids = j["children"];
      if (!kids.is_array()) ctx.Fail("expected a list");
      for (size_t i = 0; i < kids.size(); ++i) {
        FieldScope e(ctx, "[" + std::to_string(i) + "]");
        if (kids[i].is_object() && kids[i].contains("path")) {
          AddToDescendant(kids[i], g);
          continue;
        }
        std::unique_ptr<GameObject> child = ReadObject(kids[i]);
        GameObject::Attach(std::move(child), g);
      }
    }
  }

  // {"path": "Hips/Body", ...}: components, children and an id added to an object that a placed
  // template (a model, say) already holds. A path the template lacks leaves them out, logged.
  void AddToDescendant(const Json& j, GameObject* g) {
    CheckKnownMembers(j, {"path", "id", "components", "children"}, ctx);
    std::string path;
    {
      FieldScope s(ctx, "path");
      Serializer<std::string>::Read(path, j["path"], ctx);
    }
    // The path is relative to g, so a {"path": "Body"} entry nested in a {"path": "Hips"} entry
    // looks for Body under Hips.
    Transform* t = path.empty() ? nullptr : g->transform()->Find(path);
    if (!t) {
      Log::Errorf("{}: no \"{}\" under \"{}\"; what is added there is left out", ctx.Where(), path, g->name());
      return;
    }
    // Registered after the lookup succeeded: when the path is not found, the id stays unknown and
    // resolveId gives null for it.
    RegisterId(j, t->gameObject());
    ReadComponents(j, t->gameObject());
    ReadChildren(j, t->gameObject());
  }
};

}  // namespace

std::vector<std::unique_ptr<GameObject>> ReadObjectTrees(const Json& objects, const std::string& file) {
  Reader r;
  r.ctx.file = file;
  // The lambda holds a reference to the local Reader, so it must not be called after this function
  // returns.
  r.ctx.resolveId = [&r](const std::string& id) -> Object* {
    auto it = r.ids.find(id);
    return it == r.ids.end() ? nullptr : it->second;
  };
  r.ctx.loadAsset = [](const std::string& path, const TypeInfo* type) { return Resources::LoadAsset(path, type); };
  if (!objects.is_array()) r.ctx.Fail("expected a list of objects");
  std::vector<std::unique_ptr<GameObject>> out;
  for (size_t i = 0; i < objects.size(); ++i) {
    FieldScope e(r.ctx, "[" + std::to_string(i) + "]");
    out.push_back(r.ReadObject(objects[i]));
  }
  // Must follow the loop: a "#id" in the first object may name something in the last, which is in
  // `ids` only now.
  for (auto& f : r.ctx.fixups) f();
  return out;
}

std::unique_ptr<GameObject> ReadTemplateFile(const std::string& filePath) {
  Json j = ReadJsonFile(filePath);
  if (!j.is_object() || !j.contains("template")) throw ContentError(filePath + ": expected {\"template\": {...}}");
  if (j.size() != 1) throw ContentError(filePath + ": only \"template\" is allowed at the top");
  // The single object is wrapped in a list of one, so on success there is exactly one root to
  // take.
  auto roots = ReadObjectTrees(Json::array({j["template"]}), filePath);
  return std::move(roots.front());
}

std::unique_ptr<Scene> ReadSceneFile(const std::string& filePath, int buildIndex) {
  Json j = ReadJsonFile(filePath);
  if (!j.is_object() || !j.contains("objects")) throw ContentError(filePath + ": expected {\"objects\": [...]}");
  if (j.size() != 1) throw ContentError(filePath + ": only \"objects\" is allowed at the top");
  auto roots = ReadObjectTrees(j["objects"], filePath);
  std::string stem = std::filesystem::path(filePath).filename().string();
  // Cuts at the first dot, so "Level.scene.json" gives the scene name "Level", where removing just
  // the last extension would leave "Level.scene".
  stem = stem.substr(0, stem.find('.'));
  auto scene = std::make_unique<Scene>(stem, filePath, buildIndex);
  for (auto& r : roots) scene->AddRoot(std::move(r));
  return scene;
}

namespace {
// AssignIds has to cover the roots before WriteObject runs, since WriteObject takes its ids from
// the map.
struct Writer {
  std::unordered_map<const Object*, std::string> ids;  // handle-guard: within one write
  WriteContext ctx;

  // The counter is shared by objects, components and roots, so numbers do not repeat: a root with
  // two listed components gets o0, c1 and c2, and its first child o3. The transform's entry is set
  // after the component loop so that it replaces an id the loop may have given it.
  void AssignIds(const GameObject* g, int& n) {
    ids[g] = "o" + std::to_string(n++);
    for (const auto& c : g->components()) ids[c.get()] = "c" + std::to_string(n++);
    // The placement is written in the object, not as a component: references to it name the object.
    ids[g->transform()] = ids[g];
    for (const auto& ch : g->children()) AssignIds(ch.get(), n);
  }

  // Tag, layer and active are left out at their default values. An object that came from a
  // template is written in full, without a "template" member.
  Json WriteObject(const GameObject* g) {
    Json j = Json::object();
    j["name"] = g->name();
    j["id"] = ids[g];
    if (g->tag() != "Untagged") j["tag"] = g->tag();
    if (g->layer() != 0) j["layer"] = g->layer();
    if (!g->activeSelf()) j["active"] = false;
    Transform* t = g->transform();
    Json tj = Json::object();
    Serializer<Vector3>::Write(t->localPosition(), tj["localPosition"], ctx);
    Serializer<Quaternion>::Write(t->localRotation(), tj["localRotation"], ctx);
    Serializer<Vector3>::Write(t->localScale(), tj["localScale"], ctx);
    // For a RectTransform the reflected fields are written without localPosition, and rotation and
    // scale are taken from the values serialized above.
    if (auto* rt = dynamic_cast<RectTransform*>(t)) {
      Json rj = Json::object();
      WriteFields(*rt, RectTransform::StaticType(), rj, ctx);
      rj.erase("localPosition");
      rj["localRotation"] = tj["localRotation"];
      rj["localScale"] = tj["localScale"];
      j["rectTransform"] = rj;
    } else {
      j["transform"] = tj;
    }
    Json comps = Json::array();
    for (const auto& c : g->components()) {
      // Already written as "transform" or "rectTransform"; ReadComponents would refuse it in the
      // component list.
      if (c.get() == t) continue;
      const TypeInfo* ti = c->GetTypeInfo();
      // Without type information there is no name for "$type", so the component is left out.
      if (!ti) continue;
      Json cj = Json::object();
      cj["$type"] = ti->name;
      cj["$id"] = ids[c.get()];
      if (!c->enabled()) cj["enabled"] = false;
      WriteFields(*c, *ti, cj, ctx);
      comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = comps;
    Json kids = Json::array();
    for (const auto& ch : g->children()) kids.push_back(WriteObject(ch.get()));
    if (!kids.empty()) j["children"] = kids;
    return j;
  }
};
}  // namespace

Json WriteObjectTrees(const std::vector<const GameObject*>& roots) {
  Writer w;
  int n = 0;
  for (const GameObject* g : roots) w.AssignIds(g, n);
  // An object outside the written trees has no id and yields an empty string.
  w.ctx.idOf = [&w](const Object* o) -> std::string {
    auto it = w.ids.find(o);
    return it == w.ids.end() ? "" : it->second;
  };
  Json out = Json::array();
  for (const GameObject* g : roots) out.push_back(w.WriteObject(g));
  return out;
}

}  // namespace engine
