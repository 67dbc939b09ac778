#pragma once
// glTF 2.0 models (.gltf; buffers embedded or beside the file) as engine content: one object per
// node with its placement, MeshFilter and MeshRenderer per triangle primitive (positions and
// indices; base colour from the material), and each animation as a looping AnimationClip whose
// curves move the nodes by their path under the model's root. glTF's right-handed axes become
// the engine's left-handed ones by mirroring x, so a model facing +z still faces +z.
// Not read (logged once per file and skipped): textures, skins (drawn in the rest pose), morph
// targets, primitives other than triangles, sparse accessors.
#include <string>

#include "engine/content/resources.h"

namespace engine {

// False with the parser's error when the file is broken (Resources logs it); `out` is then empty.
bool ReadGltf(const std::string& file, ModelContent& out, std::string& error);

}  // namespace engine
