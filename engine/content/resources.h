#pragma once
// Resources by path from the content folder's "Resources" directory:
//   <path>.prefab.json   a template        <path>.asset.json  a data asset ({"type": ...})
//   <path>.sprite.json   a sprite          <path>.png/.jpg     a sprite over the whole image
//   <path>.clip.json     an audio clip     <path>.wav/.ogg/.mp3 an audio clip
//   <path>.gltf          a template read by the model reader; its meshes and clips load as
//                        "<path>#<name>"
// A resource of another kind than asked counts as missing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"

namespace engine {

// What a model file turns into: an object tree and the assets its components and clips use.
struct ModelContent {
  std::unique_ptr<GameObject> root;
  std::vector<std::unique_ptr<Asset>> assets;  // named; each kept as "<path>#<name>"
};

class Resources {
 public:
  // Installed by the model service. False with the reader's error when the file is refused.
  using ModelReader = std::function<bool(const std::string& file, ModelContent& out, std::string& error)>;
  static void SetModelReader(ModelReader reader);

  // The content folder (holding "Resources", "Scenes" and "build.json").
  static void SetContentRoot(const std::string& dir);
  static const std::string& ContentRoot();

  // Typed loads. Templates load as their root game object (or a component of T on it).
  template <class T>
  static T* Load(const std::string& path) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return LoadTemplateRoot(path);
    } else if constexpr (std::is_base_of_v<Component, T>) {
      GameObject* g = LoadTemplateRoot(path);
      return g ? g->GetComponent<T>() : nullptr;
    } else {
      return dynamic_cast<T*>(LoadAsset(path, &T::StaticType()));
    }
  }
  // Every resource of the type directly in a folder, in path order.
  template <class T>
  static std::vector<T*> LoadAll(const std::string& folder) {
    std::vector<T*> out;
    for (const std::string& p : ListFolder(folder))
      if (T* t = Load<T>(p)) out.push_back(t);
    return out;
  }

  static Object* LoadAsset(const std::string& path, const TypeInfo* type);
  static GameObject* LoadTemplateRoot(const std::string& path);
  // The resource path of a loaded asset, template root or component on one; "" otherwise.
  static std::string PathOf(const Object* o);
  static std::vector<std::string> ListFolder(const std::string& folder);

  // Keeps a run-time asset (a downloaded picture, say) until UnloadUnusedAssets finds no
  // handle to it.
  static Asset* Adopt(std::unique_ptr<Asset> asset);
  static size_t UnloadUnusedAssets();
  static size_t RuntimeAssetCount();

  // Forgets every loaded resource (tests; a fresh process).
  static void Reset();
};

}  // namespace engine
