#pragma once
// Which loaded scenes use a decoded picture or sound. A scene marks what its objects draw or play;
// once the last scene using one has unloaded and no scene has taken it up within a second of
// frames, its decoded data is let go (the picture's pixels, the renderer's texture, the sound's
// samples) and it decodes again from its file when next used. Only assets read from files are
// kept here: run-time pictures and sounds have nothing to decode again from.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Asset;

class AssetUse {
 public:
  // Frames a released asset waits for a scene to take it up again.
  static constexpr int kGraceFrames = 60;

  // The scene (its instance id; 0 for an object in none) uses the asset's decoded data.
  static void Mark(Asset* asset, uint64_t scene);
  // Decoded with no scene known yet: let go after the next scene unload unless marked by then.
  static void Track(Asset* asset);
  // The scene's objects are gone: what only it used starts its grace.
  static void SceneUnloaded(uint64_t scene);
  // One frame: releases what waited out its grace.
  static void Tick();

  // Told of each release (the renderer drops its texture, the audio backend its samples).
  using Releaser = std::function<void(Asset&)>;
  static uint64_t AddReleaser(Releaser fn);
  static void RemoveReleaser(uint64_t id);

  // Counts scene unloads: a user that marks once per epoch keeps its marks current.
  static uint64_t Epoch();

  // Loaded scenes marking the asset; whether it is waiting to be released.
  static size_t Users(const Asset* asset);
  static bool Pending(const Asset* asset);
  static void Reset();
};

}  // namespace engine
