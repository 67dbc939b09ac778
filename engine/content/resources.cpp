/*
 * Finds content files under the root's Resources folder by path, reads them once and keeps the
 * results in one shared State. LoadAsset and LoadTemplateRoot go through LoadFileAs, which looks
 * among the loaded objects first and then tries the file extensions in a fixed order. Reading a
 * template or data asset can ask for further assets and so re-enter LoadFileAs. Callers get raw
 * pointers to objects the State owns; Reset, which SetContentRoot also calls, ends their life.
 * Assets made at run time are held in a separate list, which UnloadUnusedAssets trims by reference
 * count.
 */
#include "engine/content/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/content/object_file.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
// `loaded` owns the objects and `paths` points back at them, so an object removed from one must
// leave the other too. `loading` holds file names rather than resource paths.
struct State {
  std::string root = "content";
  std::map<std::string, std::unique_ptr<Object>> loaded;   // by resource path
  std::map<const Object*, std::string> paths;              // template roots and assets; handle-guard: owned by `loaded`, erased with it
  std::set<std::string> failed;                            // refused files are reported once
  std::set<std::string> loading;                           // files being read, to stop a file that needs itself
  std::vector<std::unique_ptr<Asset>> runtime;
  Resources::ModelReader modelReader;
};
// Built on first use, so it does not depend on the order in which other static objects are set up.
State& S() {
  static State s;
  return s;
}

std::string ResDir() { return (fs::path(S().root) / "Resources").string(); }

// Reads at most `limit` bytes and shrinks `out` to what came. A file shorter than that still
// counts as success; failure means it could not be opened.
bool ReadBytes(const std::string& file, std::vector<uint8_t>& out, size_t limit) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.resize(limit);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(limit));
  out.resize(static_cast<size_t>(in.gcount()));
  return true;
}

// Image size from the file header, without decoding the pixels.
bool ImageSize(const std::string& file, int& w, int& h) {
  // Looks at the first 65536 bytes, so the size has to appear within them. w and h are meaningful
  // only when the result is true.
  std::vector<uint8_t> b;
  if (!ReadBytes(file, b, 1 << 16)) return false;
  auto be32 = [&](size_t i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
  if (b.size() >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') {
    // In a PNG an 8-byte signature, a 4-byte length and the 4 letters IHDR come first, which puts
    // the width at byte 16 and the height at 20, both big-endian: 00 00 01 00 is 256.
    w = static_cast<int>(be32(16));
    h = static_cast<int>(be32(20));
    return w > 0 && h > 0;
  }
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
    size_t i = 2;
    while (i + 9 < b.size()) {
      if (b[i] != 0xFF) return false;
      uint8_t m = b[i + 1];
      size_t len = static_cast<size_t>((b[i + 2] << 8) | b[i + 3]);
      // These are the frame headers, which carry the image size. C4, C8 and CC lie in the same
      // range but mean something else and must be skipped. After marker, length and one precision
      // byte, height is at offset 5 and width at 7.
      if ((m >= 0xC0 && m <= 0xC3) || (m >= 0xC5 && m <= 0xC7) || (m >= 0xC9 && m <= 0xCB) || (m >= 0xCD && m <= 0xCF)) {
        h = (b[i + 5] << 8) | b[i + 6];
        w = (b[i + 7] << 8) | b[i + 8];
        return w > 0 && h > 0;
      }
      // The stored length counts its own two bytes but not the two of the marker: a segment at 2
      // with length 16 is followed by one at 20.
      i += 2 + len;
    }
  }
  return false;
}

float WavLength(const std::string& file) {
  std::vector<uint8_t> b;
  if (!ReadBytes(file, b, 1 << 12) || b.size() < 44) return 0;
  auto le32 = [&](size_t i) { return static_cast<uint32_t>(b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (b[i + 3] << 24)); };
  if (std::string(b.begin(), b.begin() + 4) != "RIFF") return 0;
  uint32_t byteRate = 0;
  // Chunks start after the 12 bytes of "RIFF", size and "WAVE". Each has an 8-byte head, and an
  // odd-sized body is followed by a padding byte. The byte rate lies 8 bytes into the "fmt " body,
  // hence i + 16.
  for (size_t i = 12; i + 8 <= b.size();) {
    std::string id(b.begin() + static_cast<std::ptrdiff_t>(i), b.begin() + static_cast<std::ptrdiff_t>(i + 4));
    uint32_t size = le32(i + 4);
    if (id == "fmt " && i + 20 <= b.size()) byteRate = le32(i + 16);
    if (id == "data") return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
    i += 8 + size + (size & 1);
  }
  return 0;
}

// `key` is where the object is stored, while `paths` gets the plain path, so PathOf returns what a
// file would write. The raw pointer stays valid because the move transfers ownership, not the
// object.
template <class T>
T* Keep(const std::string& path, const std::string& key, std::unique_ptr<T> a) {
  T* raw = a.get();
  a->resourcePath = path;
  a->setName(fs::path(path).filename().string());
  S().paths[raw] = path;
  S().loaded[key] = std::move(a);
  return raw;
}

// Textures have a key of their own because the plain path belongs to the sprite made from them.
// They are not entered in `paths`, so PathOf gives an empty string for them.
Texture2D* LoadTexture(const std::string& path, const std::string& file) {
  auto it = S().loaded.find("#texture:" + path);
  if (it != S().loaded.end()) return static_cast<Texture2D*>(it->second.get());
  auto t = std::make_unique<Texture2D>();
  t->file = file;
  if (!ImageSize(file, t->width, t->height)) {
    Log::Error("Resources: " + file + " is not a readable PNG or JPEG image");
    return nullptr;
  }
  Texture2D* raw = t.get();
  t->resourcePath = path;
  t->setName(fs::path(path).filename().string());
  S().loaded["#texture:" + path] = std::move(t);
  return raw;
}

// What a reference asks for. A template and a picture may share a path ("Board" for
// Board.prefab.json and Board.png); a request for a sprite must find the picture, not read the
// template again (which may itself be what asks for the picture).
enum class Kind { Any, Template, Data, Sprite, Audio };

// Narrows the files LoadFileAs will try. A type that matches none of the tests gets Any, and
// LoadAsset checks the exact type afterwards.
Kind KindOf(const TypeInfo* type) {
  if (!type) return Kind::Template;  // an untyped request only ever yields a template's root
  if (type->IsA(Component::StaticType()) || type->IsA(Template::StaticType()))
    return Kind::Template;
  if (type->IsA(Sprite::StaticType())) return Kind::Sprite;
  if (type->IsA(AudioClip::StaticType())) return Kind::Audio;
  if (type->IsA(ScriptableObject::StaticType())) return Kind::Data;
  return Kind::Any;
}

bool IsKind(const Object* o, Kind k) {
  switch (k) {
    case Kind::Any: return true;
    case Kind::Template: return dynamic_cast<const Template*>(o) != nullptr;
    case Kind::Sprite: return dynamic_cast<const Sprite*>(o) != nullptr;
    case Kind::Audio: return dynamic_cast<const AudioClip*>(o) != nullptr;
    case Kind::Data: return dynamic_cast<const ScriptableObject*>(o) != nullptr;
  }
  return false;
}

// The first object loaded from a path is kept under the path itself, one of another kind from
// the same path under a key of its own.
std::string KindKey(const std::string& path, Kind k) {
  // The names are indexed by Kind, so their order must match the enum. KindKey("Board",
  // Kind::Sprite) is "#sprite:Board", and Any gives the bare path.
  static const char* names[] = {"", "#template:", "#data:", "#sprite:", "#audio:"};
  return names[static_cast<int>(k)] + path;
}

// A model the reader refuses still loads, as an empty object, so that a scene placing it shows
// nothing there instead of failing as a whole.
template <class KeepFn>
Object* LoadModel(const std::string& path, const std::string& file, KeepFn& keep) {
  auto& s = S();
  ModelContent content;
  std::string error;
  bool ok = false;
  if (!s.modelReader) {
    error = "no model reader is installed";
  } else {
    // An exception is turned into a refusal here; left to LoadFileAs, it would make the whole load
    // return null instead of an empty object.
    try {
      ok = s.modelReader(file, content, error);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (!ok || !content.root) {
    Log::Errorf("Resources: {}: model refused ({}); nothing is shown in its place", file, error);
    // Drops whatever a refused read had already put into the content, so none of its assets are
    // kept.
    content = {};
    content.root = GameObject::CreateDetached(fs::path(path).filename().string());
  }
  for (auto& a : content.assets) {
    if (!a) continue;
    // A clip "Walk" in "Models/Hero" is stored as "Models/Hero#Walk", the form LoadAsset looks up.
    const std::string key = path + "#" + a->name();
    a->resourcePath = key;
    s.paths[a.get()] = key;
    s.loaded[key] = std::move(a);
  }
  auto t = std::make_unique<Template>();
  t->SetRoot(std::move(content.root));
  Template* raw = keep(std::move(t));
  // The root is entered beside the Template so that PathOf also works for the GameObject that
  // callers hold.
  s.paths[raw->root()] = path;
  return raw;
}

// Returns null when nothing fits, without logging if no file exists. With Any, the order of the
// blocks decides which file wins: template, model, data, sprite, picture, then audio.
Object* LoadFileAs(const std::string& path, Kind want) {
  auto& s = S();
  auto it = s.loaded.find(path);
  // The plain path may hold another kind. If the template "Board" was loaded first, a sprite
  // request passes it by here and looks under "#sprite:Board".
  if (it != s.loaded.end() && IsKind(it->second.get(), want)) return it->second.get();
  if (want != Kind::Any) {
    auto jt = s.loaded.find(KindKey(path, want));
    if (jt != s.loaded.end()) return jt->second.get();
  }
  auto tries = [&](Kind k) { return want == Kind::Any || want == k; };
  const fs::path base = fs::path(ResDir()) / path;
  auto exists = [&](const char* ext) {
    fs::path p = base;
    p += ext;
    return fs::is_regular_file(p) ? p.string() : std::string();
  };
  // The key is chosen when the object is kept: reading a template may have loaded a picture of
  // the same path in the meantime.
  auto keep = [&](auto a) {
    // Takes a unique_ptr of whichever type was built and tests the object itself, because `want`
    // may be Any.
    const Kind k = IsKind(a.get(), Kind::Template) ? Kind::Template
                   : IsKind(a.get(), Kind::Sprite) ? Kind::Sprite
                   : IsKind(a.get(), Kind::Audio)  ? Kind::Audio
                                                   : Kind::Data;
    return Keep(path, s.loaded.count(path) ? KindKey(path, k) : path, std::move(a));
  };
  // A file whose reading asks for itself again (its own path as a reference) is refused,
  // not read over and over until the stack runs out.
  struct Reading {
    std::string file;
    explicit Reading(const std::string& f) : file(f) {
      // If this throws, the destructor does not run, so the entry made by the outer reading stays
      // until that one ends. The nested request gets null from the catch below.
      if (!S().loading.insert(file).second) throw ContentError(file + ": refers to itself (its own path as a reference)");
    }
    ~Reading() { S().loading.erase(file); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
  };
  std::string f;
  try {
    if (tries(Kind::Template) && !(f = exists(".prefab.json")).empty()) {
      Reading reading(f);
      auto t = std::make_unique<Template>();
      t->SetRoot(ReadTemplateFile(f));
      Template* raw = keep(std::move(t));
      s.paths[raw->root()] = path;
      return raw;
    }
    if (tries(Kind::Template) && !(f = exists(".gltf")).empty()) return LoadModel(path, f, keep);
    if (tries(Kind::Data) && !(f = exists(".asset.json")).empty()) {
      Reading reading(f);
      Json j = ReadJsonFile(f);
      const char* typeKey = j.is_object() && j.contains("$type") ? "$type" : "type";
      if (!j.is_object() || !j.contains(typeKey) || !j[typeKey].is_string())
        throw ContentError(f + ": a data asset needs a \"$type\"");
      const TypeInfo* t = TypeRegistry::Find(j[typeKey].get<std::string>());
      // The test against Asset is what makes the static_cast to Asset further down valid.
      if (!t || !t->create || !t->IsA(Asset::StaticType()))
        throw ContentError(f + ": unknown data asset type \"" + j[typeKey].get<std::string>() + "\"");
      std::unique_ptr<Reflectable> made = t->create();
      ReadContext c;
      c.file = f;
      c.loadAsset = [](const std::string& p, const TypeInfo* ty) { return Resources::LoadAsset(p, ty); };
      ReadFields(*made, *t, j, c, {typeKey});
      // Run after the fields are read and before the asset is kept, so a fixup that throws leaves
      // nothing in `loaded`.
      for (auto& fx : c.fixups) fx();
      return keep(std::unique_ptr<Asset>(static_cast<Asset*>(made.release())));
    }
    if (tries(Kind::Sprite) && !(f = exists(".sprite.json")).empty()) {
      Json j = ReadJsonFile(f);
      if (!j.is_object() || !j.contains("image") || !j["image"].is_string()) throw ContentError(f + ": a sprite needs an \"image\"");
      // The image is looked up next to the sprite file, not from the Resources folder.
      std::string img = (fs::path(f).parent_path() / j["image"].get<std::string>()).string();
      Texture2D* tex = LoadTexture(path, img);
      if (!tex) throw ContentError(f + ": image: cannot read " + img);
      auto sp = std::make_unique<Sprite>();
      // The whole image is the default; it is set before ReadFields so that a rect in the file can
      // replace it.
      sp->rect = Rect{0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
      Json fields = j;
      fields.erase("image");
      ReadContext c;
      c.file = f;
      ReadFields(*sp, Sprite::StaticType(), fields, c, {});
      sp->texture = tex;
      if (sp->pixelsPerUnit <= 0) throw ContentError(f + ": pixelsPerUnit: must be positive");
      return keep(std::move(sp));
    }
    // Reached when there is no .sprite.json, so a sprite description takes precedence over a bare
    // picture of the same path.
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
      if (tries(Kind::Sprite) && !(f = exists(ext)).empty()) {
        Texture2D* tex = LoadTexture(path, f);
        if (!tex) return nullptr;
        auto sp = std::make_unique<Sprite>();
        sp->texture = tex;
        sp->rect = Rect{0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
        return keep(std::move(sp));
      }
    }
    if (tries(Kind::Audio) && !(f = exists(".clip.json")).empty()) {
      Json j = ReadJsonFile(f);
      auto clip = std::make_unique<AudioClip>();
      if (!j.is_object() || !j.contains("file") || !j["file"].is_string()) throw ContentError(f + ": a clip needs a \"file\"");
      clip->file = (fs::path(f).parent_path() / j["file"].get<std::string>()).string();
      // A length given in the file wins over the one measured from the WAV header, and is the way
      // to state it for other formats.
      if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0) throw ContentError(f + ": length: expected seconds");
        clip->length = j["length"].get<float>();
      } else {
        clip->length = WavLength(clip->file);
      }
      return keep(std::move(clip));
    }
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
      if (tries(Kind::Audio) && !(f = exists(ext)).empty()) {
        auto clip = std::make_unique<AudioClip>();
        clip->file = f;
        clip->length = WavLength(f);
        return keep(std::move(clip));
      }
    }
  } catch (const std::exception& e) {
    // `failed` silences repeated messages but does not stop further attempts: a later request
    // reads the file again.
    if (s.failed.insert(path).second) Log::Error(std::string("Resources: ") + e.what());
    return nullptr;
  }
  return nullptr;
}
}  // namespace

Asset* AdoptRuntimeAsset(std::unique_ptr<Asset> a) { return Resources::Adopt(std::move(a)); }

void Resources::SetContentRoot(const std::string& dir) {
  // Resource paths are relative to the root, so objects loaded from the old one must go before the
  // root changes. Pointers handed out earlier end here.
  Reset();
  S().root = dir;
}
const std::string& Resources::ContentRoot() { return S().root; }

void Resources::SetModelReader(ModelReader reader) { S().modelReader = std::move(reader); }

Object* Resources::LoadAsset(const std::string& path, const TypeInfo* type) {
  // "<model>#<name>": a mesh or clip of a model file, there once the model is read.
  if (const auto hash = path.find('#'); hash != std::string::npos && hash > 0) {
    // The model is read if the part is not there yet: for "Models/Hero#Walk" that is
    // "Models/Hero". A '#' at position 0 is not taken as a model part. A request without a type
    // gets null.
    auto& s = S();
    if (!s.loaded.count(path)) LoadFileAs(path.substr(0, hash), Kind::Template);
    auto it = s.loaded.find(path);
    if (it == s.loaded.end()) return nullptr;
    const TypeInfo* ti = it->second->GetTypeInfo();
    return type && ti && ti->IsA(*type) ? it->second.get() : nullptr;
  }
  // A picture asked for as a texture (a material's or an outfit's): the sprite's texture.
  if (type && type->IsA(Texture2D::StaticType())) {
    auto* sprite = dynamic_cast<Sprite*>(LoadFileAs(path, Kind::Sprite));
    return sprite ? sprite->texture.get() : nullptr;
  }
  Object* o = LoadFileAs(path, KindOf(type));
  if (!o) return nullptr;
  if (auto* t = dynamic_cast<Template*>(o)) {
    if (!type) return t->root();
    // A component request is answered from the template's root object.
    if (type->IsA(Component::StaticType())) return t->root()->GetComponentByType(*type);
    if (type->IsA(Template::StaticType())) return t;
    return nullptr;
  }
  if (!type) return nullptr;
  const TypeInfo* ti = o->GetTypeInfo();
  // Kind is coarser than the type asked for: a data asset of another ScriptableObject type can get
  // this far and is turned away here.
  return ti && ti->IsA(*type) ? o : nullptr;
}

// The root belongs to the stored template and is shared by its users; PlaceTemplate copies it
// before changing anything.
GameObject* Resources::LoadTemplateRoot(const std::string& path) {
  auto* t = dynamic_cast<Template*>(LoadFileAs(path, Kind::Template));
  return t ? t->root() : nullptr;
}

std::string Resources::PathOf(const Object* o) {
  if (!o) return "";
  auto& p = S().paths;
  auto it = p.find(o);
  if (it != p.end()) return it->second;
  // A component is traced through its GameObject. Template roots are recorded but their children
  // are not, so a component on a child gives an empty string.
  if (auto* c = dynamic_cast<const Component*>(o)) {
    auto jt = p.find(c->gameObject());
    if (jt != p.end()) return jt->second;
  }
  return "";
}

std::vector<std::string> Resources::ListFolder(const std::string& folder) {
  // The set sorts the names and merges files that share a path: Board.prefab.json and Board.png
  // are listed once as "Board".
  std::set<std::string> out;
  fs::path dir = fs::path(ResDir()) / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return {};
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file()) continue;
    std::string fn = e.path().filename().string();
    // Splits at the first dot, so that two-part extensions such as ".prefab.json" stay whole for
    // the lookup below. Subfolders are not searched.
    auto dot = fn.find('.');
    std::string stem = fn.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : fn.substr(dot);
    static const std::set<std::string> known = {".prefab.json", ".asset.json", ".sprite.json", ".png", ".jpg",
                                                ".jpeg", ".clip.json", ".wav", ".ogg", ".mp3", ".gltf"};
    if (!known.count(ext)) continue;
    out.insert(folder.empty() ? stem : folder + "/" + stem);
  }
  return {out.begin(), out.end()};
}

// Takes ownership. Nothing counts as a reference yet, so an asset that no handle holds by the next
// UnloadUnusedAssets is freed there.
Asset* Resources::Adopt(std::unique_ptr<Asset> asset) {
  Asset* raw = asset.get();
  S().runtime.push_back(std::move(asset));
  return raw;
}

// Looks at runtime assets alone; those read from files stay until Reset. If a texture stands
// before the sprite using it, the first pass frees the sprite, the second the texture, and a third
// finds nothing, giving 2.
size_t Resources::UnloadUnusedAssets() {
  auto& rt = S().runtime;
  size_t before = rt.size();
  // Repeat: freeing a sprite can leave its texture unreferenced.
  for (bool again = true; again;) {
    again = false;
    for (auto it = rt.begin(); it != rt.end();) {
      if (ObjectRegistry::RefCount((*it)->handleIndex()) <= 0) {
        (*it)->MarkDestroyedPublic();
        it = rt.erase(it);
        again = true;
      } else {
        ++it;
      }
    }
  }
  return before - rt.size();
}

size_t Resources::RuntimeAssetCount() { return S().runtime.size(); }

void Resources::Reset() {
  auto& s = S();
  s.runtime.clear();
  // Cleared before `loaded`, whose objects its keys point to. The content root and the model
  // reader are kept, and `loading` is left to the Reading guards.
  s.paths.clear();
  s.loaded.clear();
  s.failed.clear();
}

}  // namespace engine
