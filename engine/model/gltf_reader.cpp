/*
 * Turns a parsed glTF model into a detached object tree plus the meshes and animation clips it
 * uses. ReadGltf lets tinygltf parse the file and hands the model to a Reader, which lives for a
 * single read. The node walk comes first: it creates objects and meshes and records the path of
 * each node it places. Animations come second, because their curves address nodes by those
 * recorded paths. Content that is skipped on the way leaves a note, and the notes are logged once
 * the walk and the animations are done. A static initialiser at the end registers ReadGltf with
 * Resources.
 */
#include "engine/model/gltf_reader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// Textures are not drawn, so their pictures are never decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // True counts as a loaded picture; false would make tinygltf fail the whole file over an image
  // that is not needed.
  return true;
}

float SrgbFromLinear(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return static_cast<float>(c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

// Holds the state of one read: names already taken, nodes already visited, paths, notes, and the
// assets until Read hands them over.
class Reader {
 public:
  // The model is kept by reference, so it must outlive the Reader.
  Reader(const tinygltf::Model& m, const std::string& file) : m_(m), file_(file) {}

  // Broken parts are noted and left out rather than failing the read, so this returns true even
  // when little could be used.
  bool Read(ModelContent& out, std::string& error) {
    out.root = GameObject::CreateDetached(std::filesystem::path(file_).stem().string());
    std::vector<int> roots;
    if (!m_.scenes.empty()) {
      // A missing or out-of-range default scene falls back to the first one.
      const int s = m_.defaultScene >= 0 && m_.defaultScene < static_cast<int>(m_.scenes.size()) ? m_.defaultScene : 0;
      roots = m_.scenes[static_cast<size_t>(s)].nodes;
    } else {
      // No scene: every node that is nobody's child.
      std::vector<bool> child(m_.nodes.size());
      for (const auto& n : m_.nodes)
        for (int c : n.children)
          if (c >= 0 && c < static_cast<int>(child.size())) child[static_cast<size_t>(c)] = true;
      for (size_t i = 0; i < child.size(); ++i)
        if (!child[i]) roots.push_back(static_cast<int>(i));
    }
    // Must run before ReadAnimation: it fills paths_, and a channel whose node has no path is
    // dropped.
    for (int r : roots) AddNode(r, out.root.get(), "", 0);
    // Same wording as the note in BaseColour, so the set merges the two into one warning.
    if (!m_.textures.empty()) Note("textures (base colours only)");
    for (const auto& a : m_.animations) ReadAnimation(a);
    for (const std::string& n : notes_) Log::Warningf("{}: {} not read", file_, n);
    // Moving the pointers leaves the assets where they are in memory, so the mesh pointers given
    // to the MeshFilters stay valid.
    for (auto& mesh : meshes_) out.assets.push_back(std::move(mesh));
    for (auto& clip : clips_) out.assets.push_back(std::move(clip));
    error.clear();
    return true;
  }

 private:
  // A set, so a hundred primitives with the same problem still give one log line.
  void Note(const std::string& what) { notes_.insert(what); }

  // Meshes and clips draw from the same pool of names: a mesh "Walk" followed by a clip "Walk"
  // gives "Walk" and "Walk 2". The '#' is replaced before the lookup, so that "a#b" and "a_b" are
  // seen as the same name.
  std::string UniqueAssetName(std::string name) {
    std::replace(name.begin(), name.end(), '#', '_');
    std::string n = name;
    for (int i = 2; !assetNames_.insert(n).second; ++i) n = name + " " + std::to_string(i);
    return n;
  }

  // Bytes of an accessor's elements: start and stride, checked against its buffer.
  bool Span(const tinygltf::Accessor& a, const unsigned char*& start, size_t& stride, size_t elemSize) {
    if (a.sparse.isSparse) {
      Note("sparse accessors");
      return false;
    }
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m_.bufferViews.size())) return false;
    const auto& v = m_.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(m_.buffers.size())) return false;
    const auto& b = m_.buffers[static_cast<size_t>(v.buffer)];
    // A stride of zero means tightly packed elements.
    stride = v.byteStride ? v.byteStride : elemSize;
    // Handled apart because count - 1 below would wrap round. The null start is never read, as the
    // callers loop count times.
    if (a.count == 0) {
      start = nullptr;
      return true;
    }
    const size_t first = v.byteOffset + a.byteOffset;
    // The last element needs only its own size, not a full stride. Four elements of 12 bytes, 16
    // apart and starting at byte 112, need 112 + 48 + 12 = 172 bytes.
    const size_t need = first + stride * (a.count - 1) + elemSize;
    // The elements must fit the buffer and also stay inside their own view.
    if (need > b.data.size() || a.byteOffset + stride * (a.count - 1) + elemSize > v.byteLength) return false;
    start = b.data.data() + first;
    return true;
  }

  // `comps` floats per element; integer components read as normalised values.
  bool Floats(int index, int comps, std::vector<float>& out) {
    if (index < 0 || index >= static_cast<int>(m_.accessors.size())) return false;
    const auto& a = m_.accessors[static_cast<size_t>(index)];
    // The caller's component count has to match exactly, since it later steps through `out` by
    // that number.
    if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != comps) return false;
    const int cs = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (cs <= 0) return false;
    const unsigned char* p = nullptr;
    size_t stride = 0;
    if (!Span(a, p, stride, static_cast<size_t>(cs * comps))) return false;
    out.resize(a.count * static_cast<size_t>(comps));
    for (size_t i = 0; i < a.count; ++i) {
      for (int c = 0; c < comps; ++c) {
        const unsigned char* e = p + i * stride + static_cast<size_t>(c * cs);
        float f = 0;
        switch (a.componentType) {
          // Copied with memcpy because an element may lie at an address that is not aligned for
          // its type.
          case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&f, e, 4); break;
          // Signed values have one step more below zero than above: -128 / 127 is about -1.008, so
          // it is held at -1.
          case TINYGLTF_COMPONENT_TYPE_BYTE: f = std::max(static_cast<int8_t>(*e) / 127.0f, -1.0f); break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: f = *e / 255.0f; break;
          case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t s;
            std::memcpy(&s, e, 2);
            f = std::max(s / 32767.0f, -1.0f);
            break;
          }
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t s;
            std::memcpy(&s, e, 2);
            f = s / 65535.0f;
            break;
          }
          default: return false;
        }
        // One NaN or infinity rejects the whole accessor, which keeps such values out of vertices
        // and curves. `out` may be partly filled by then, so callers must not use it after false.
        if (!std::isfinite(f)) return false;
        out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = f;
      }
    }
    return true;
  }

  // Like Floats, but for whole numbers: unsigned components of 8, 16 or 32 bits, widened without
  // scaling.
  bool Indices(int index, std::vector<int>& out) {
    if (index < 0 || index >= static_cast<int>(m_.accessors.size())) return false;
    const auto& a = m_.accessors[static_cast<size_t>(index)];
    if (a.type != TINYGLTF_TYPE_SCALAR) return false;
    const int cs = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (cs <= 0) return false;
    const unsigned char* p = nullptr;
    size_t stride = 0;
    if (!Span(a, p, stride, static_cast<size_t>(cs))) return false;
    out.resize(a.count);
    for (size_t i = 0; i < a.count; ++i) {
      const unsigned char* e = p + i * stride;
      uint32_t v = 0;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *e; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s;
          std::memcpy(&s, e, 2);
          v = s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&v, e, 4); break;
        default: return false;
      }
      // The mesh keeps its indices as int, so larger values would turn negative in the cast.
      if (v > static_cast<uint32_t>(std::numeric_limits<int>::max())) return false;
      out[i] = static_cast<int>(v);
    }
    return true;
  }

  // White stands in for a missing material or an incomplete factor. Alpha is a plain coverage
  // value, so it is clamped but not converted to sRGB.
  Color BaseColour(int material) {
    if (material < 0 || material >= static_cast<int>(m_.materials.size())) return Color::white();
    const auto& pbr = m_.materials[static_cast<size_t>(material)].pbrMetallicRoughness;
    if (pbr.baseColorTexture.index >= 0) Note("textures (base colours only)");
    const auto& f = pbr.baseColorFactor;
    if (f.size() != 4) return Color::white();
    return Color(SrgbFromLinear(f[0]), SrgbFromLinear(f[1]), SrgbFromLinear(f[2]),
                 static_cast<float>(std::clamp(f[3], 0.0, 1.0)));
  }

  // The mesh of one triangle primitive; null (noted) when it cannot be drawn.
  Mesh* ReadPrimitive(const tinygltf::Primitive& p, const std::string& name) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES) {
      Note("primitives other than triangles");
      return nullptr;
    }
    // Only noted: the base shape is still read and drawn.
    if (!p.targets.empty()) Note("morph targets");
    auto pos = p.attributes.find("POSITION");
    std::vector<float> xyz;
    if (pos == p.attributes.end() || !Floats(pos->second, 3, xyz)) {
      Note("primitives without readable positions");
      return nullptr;
    }
    auto mesh = std::make_unique<Mesh>();
    const size_t n = xyz.size() / 3;
    mesh->vertices.reserve(n);
    // x is negated here, as it is for node positions, rotations and animation keys; all of them
    // have to agree or the parts of a model come apart.
    for (size_t i = 0; i < n; ++i) mesh->vertices.emplace_back(-xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
    std::vector<int> idx;
    if (p.indices >= 0) {
      if (!Indices(p.indices, idx)) {
        Note("primitives with unreadable indices");
        return nullptr;
      }
    } else {
      // Without indices the vertices are taken in order, three to a triangle.
      idx.resize(n);
      for (size_t i = 0; i < n; ++i) idx[i] = static_cast<int>(i);
    }
    // Mirroring x turns the winding over; swap two corners to keep faces facing out.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) std::swap(idx[i + 1], idx[i + 2]);
    mesh->triangles = std::move(idx);
    // Named only once the primitive has proved readable, so a skipped one uses up no name.
    mesh->setName(UniqueAssetName(name));
    // meshes_ owns the mesh; the caller gets a plain pointer to it.
    Mesh* raw = mesh.get();
    meshes_.push_back(std::move(mesh));
    return raw;
  }

  static void Draw(GameObject* g, Mesh* mesh, const Color& colour) {
    g->AddComponent<MeshFilter>()->mesh = mesh;
    g->AddComponent<MeshRenderer>()->materialColor = colour;
  }

  // Sets the local placement from either the node's matrix or its separate move, rotation and
  // scale. Parts that are absent keep the defaults of no move, no turn and scale 1.
  void Place(Transform* t, const tinygltf::Node& n) {
    Vector3 pos(0), scale(1);
    Quaternion rot(1, 0, 0, 0);
    if (n.matrix.size() == 16) {
      // Column-major; taken apart as move, rotation and (positive) scale.
      glm::mat3 basis;
      for (int c = 0; c < 3; ++c) {
        Vector3 col(n.matrix[static_cast<size_t>(c * 4)], n.matrix[static_cast<size_t>(c * 4 + 1)],
                    n.matrix[static_cast<size_t>(c * 4 + 2)]);
        scale[c] = glm::length(col);
        // A column of almost no length would divide by zero, so it becomes a zero column instead.
        basis[c] = scale[c] > 1e-12f ? col / scale[c] : Vector3(0);
      }
      pos = Vector3(n.matrix[12], n.matrix[13], n.matrix[14]);
      rot = glm::quat_cast(basis);
    } else {
      if (n.translation.size() == 3) pos = Vector3(n.translation[0], n.translation[1], n.translation[2]);
      // glTF stores x, y, z, w, while the constructor takes w first.
      if (n.rotation.size() == 4)
        rot = Quaternion(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                         static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
      if (n.scale.size() == 3) scale = Vector3(n.scale[0], n.scale[1], n.scale[2]);
    }
    t->setLocalPosition(Vector3(-pos.x, pos.y, pos.z));
    // Mirroring x keeps the turn about x and reverses those about y and z: 90 degrees about y, (w
    // 0.707, y 0.707), becomes (w 0.707, y -0.707). Scale along the axes is not changed by the
    // mirroring.
    Quaternion q(rot.w, rot.x, -rot.y, -rot.z);
    const float len = glm::length(q);
    // Normalises rotations that are slightly off, and replaces a zero quaternion by no rotation.
    t->setLocalRotation(len > 1e-6f ? q / len : Quaternion(1, 0, 0, 0));
    t->setLocalScale(scale);
  }

  // Creates the object for one node, draws its mesh and goes on to its children. `parentPath` is
  // empty for top nodes, so a path such as "Hips/Spine" leaves out the model's root.
  void AddNode(int index, GameObject* parent, const std::string& parentPath, int depth) {
    if (index < 0 || index >= static_cast<int>(m_.nodes.size())) return;
    // A node is placed at most once, which also ends a loop of nodes that name each other as
    // children. The depth limit bounds the recursion on very long chains.
    if (!visited_.insert(index).second || depth > 64) {
      Note("nodes placed twice");
      return;
    }
    const tinygltf::Node& n = m_.nodes[static_cast<size_t>(index)];
    std::string name = n.name.empty() ? "Node " + std::to_string(index) : n.name;
    std::replace(name.begin(), name.end(), '/', '_');  // '/' separates path steps
    std::string unique = name;
    // Siblings need different names because animation curves find their node by path. Two children
    // called "Arm" become "Arm" and "Arm 2"; the same name under another parent is left alone.
    for (int i = 2; !siblingNames_[parent].insert(unique).second; ++i) unique = name + " " + std::to_string(i);
    GameObject* g = GameObject::Attach(GameObject::CreateDetached(unique), parent);
    const std::string path = parentPath.empty() ? unique : parentPath + "/" + unique;
    // The renamed form is stored, so curves match the object as it was really created.
    paths_[index] = path;
    Place(g->transform(), n);
    if (n.skin >= 0) Note("skins (drawn in the rest pose)");
    if (n.mesh >= 0 && n.mesh < static_cast<int>(m_.meshes.size())) {
      const tinygltf::Mesh& mesh = m_.meshes[static_cast<size_t>(n.mesh)];
      const std::string meshName = mesh.name.empty() ? "Mesh " + std::to_string(n.mesh) : mesh.name;
      // The first primitive draws on the node's object, further ones on children of their own.
      int drawn = 0;
      for (size_t i = 0; i < mesh.primitives.size(); ++i) {
        const std::string pn = i == 0 ? meshName : meshName + " " + std::to_string(i);
        Mesh* m = ReadPrimitive(mesh.primitives[i], pn);
        // `drawn` does not advance here, so when the first primitive is skipped the next readable
        // one takes the node's own object.
        if (!m) continue;
        const Color colour = BaseColour(mesh.primitives[i].material);
        GameObject* target = drawn == 0 ? g : GameObject::Attach(GameObject::CreateDetached(pn), g);
        Draw(target, m, colour);
        ++drawn;
      }
    }
    for (int c : n.children) AddNode(c, g, path, depth + 1);
  }

  // Keys of one channel as curves, one per component (`comps` of them).
  static std::vector<AnimationCurve> Curves(const std::vector<float>& times, const std::vector<float>& values,
                                            int comps, const std::string& interpolation) {
    // Indexes `values` without checks; ReadAnimation has already made sure that its size fits the
    // keys.
    const size_t keys = times.size();
    const bool cubic = interpolation == "CUBICSPLINE";
    std::vector<AnimationCurve> out(static_cast<size_t>(comps));
    for (int c = 0; c < comps; ++c) {
      std::vector<Keyframe> k(keys);
      for (size_t i = 0; i < keys; ++i) {
        k[i].time = times[i];
        // A cubic key holds three groups: in tangent, value, out tangent. With three components,
        // the y of key 1 lies at (3 * 1 + 1) * 3 + 1 = 13, its in tangent at 10 and its out
        // tangent at 16. Otherwise there is one group per key, and the same y lies at 4.
        const size_t base = (cubic ? 3 * i + 1 : i) * static_cast<size_t>(comps) + static_cast<size_t>(c);
        k[i].value = values[base];
        if (cubic) {
          k[i].inTangent = values[base - static_cast<size_t>(comps)];
          k[i].outTangent = values[base + static_cast<size_t>(comps)];
        }
      }
      if (interpolation == "STEP") {
        // The keys carry no interpolation mode, so infinite tangents on both sides stand for a
        // held value.
        for (auto& key : k) key.inTangent = key.outTangent = std::numeric_limits<float>::infinity();
      } else if (!cubic) {
        // Tangents along each segment make the cubic curve the straight line between keys.
        for (size_t i = 0; i + 1 < keys; ++i) {
          const float dt = k[i + 1].time - k[i].time;
          // From value 2 at 1 s to 6 at 3 s the slope is 2 per second. Two keys at the same time
          // get slope 0 instead of a division by zero.
          const float slope = dt > 0 ? (k[i + 1].value - k[i].value) / dt : 0;
          k[i].outTangent = slope;
          k[i + 1].inTangent = slope;
        }
      }
      out[static_cast<size_t>(c)] = AnimationCurve(std::move(k));
    }
    return out;
  }

  // Builds one clip from the channels that can be read; a bad channel is skipped and the others
  // are kept.
  void ReadAnimation(const tinygltf::Animation& a) {
    auto clip = std::make_unique<AnimationClip>();
    clip->loop = true;  // glTF has no loop flag; a character's walk and idle run round
    clip->length = 0;
    for (const auto& ch : a.channels) {
      if (ch.sampler < 0 || ch.sampler >= static_cast<int>(a.samplers.size())) continue;
      const auto& s = a.samplers[static_cast<size_t>(ch.sampler)];
      auto node = paths_.find(ch.target_node);
      if (node == paths_.end()) {
        Note("animations of nodes outside the scene");
        continue;
      }
      int comps = 0;
      const char* prop = nullptr;
      const bool isMove = ch.target_path == "translation";
      if (ch.target_path == "translation") comps = 3, prop = "localPosition";
      else if (ch.target_path == "rotation") comps = 4, prop = "localRotation";
      else if (ch.target_path == "scale") comps = 3, prop = "localScale";
      else {
        Note("animated " + ch.target_path);
        continue;
      }
      std::vector<float> times, values;
      const bool cubic = s.interpolation == "CUBICSPLINE";
      // Curves relies on this size check. Five rotation keys need 20 floats, or 60 when cubic,
      // since each key then brings two tangents.
      if (!Floats(s.input, 1, times) || !Floats(s.output, comps, values) || times.empty() ||
          values.size() != times.size() * static_cast<size_t>(comps) * (cubic ? 3 : 1)) {
        Note("animation channels with unreadable keys");
        continue;
      }
      bool sorted = true;
      // Equal neighbouring times are accepted; only a step back in time rejects the channel.
      for (size_t i = 0; i + 1 < times.size(); ++i) sorted = sorted && times[i] <= times[i + 1];
      if (!sorted) {
        Note("animation channels with keys out of order");
        continue;
      }
      // Mirror x: positions negate x, rotations negate y and z (tangents alike).
      const size_t n = values.size() / static_cast<size_t>(comps);
      // Runs over groups rather than keys, so the tangents of a cubic channel are mirrored too.
      // Rotations are still in glTF order here, which makes v[1] and v[2] their y and z.
      for (size_t i = 0; i < n; ++i) {
        float* v = &values[i * static_cast<size_t>(comps)];
        if (isMove) v[0] = -v[0];
        if (comps == 4) v[1] = -v[1], v[2] = -v[2];
      }
      if (comps == 4 && !cubic) {
        // Neighbouring keys on the same side, so that keying each component turns the short way.
        for (size_t i = 1; i < n; ++i) {
          float* p = &values[(i - 1) * 4];
          float* v = &values[i * 4];
          // A quaternion and its negative are the same rotation, but blending between them by
          // component would pass near zero. Each key is compared with the one before it after that
          // one has been flipped, so the choice carries through the whole channel.
          if (p[0] * v[0] + p[1] * v[1] + p[2] * v[2] + p[3] * v[3] < 0)
            for (int c = 0; c < 4; ++c) v[c] = -v[c];
        }
      }
      static const char* const kComp = "xyzw";
      auto curves = Curves(times, values, comps, s.interpolation);
      for (int c = 0; c < comps; ++c)
        clip->curves.push_back({node->second, std::string(prop) + "." + kComp[c], std::move(curves[static_cast<size_t>(c)])});
      // The clip lasts as long as its longest channel.
      clip->length = std::max(clip->length, times.back());
    }
    // An animation without a usable channel gives no clip and takes no name.
    if (clip->curves.empty()) return;
    clip->setName(UniqueAssetName(a.name.empty() ? "Animation" : a.name));
    clips_.push_back(std::move(clip));
  }

  const tinygltf::Model& m_;
  std::string file_;
  std::set<std::string> notes_;
  std::set<std::string> assetNames_;
  // Filled before a node's children are walked, so a node cannot be reached again from below
  // itself.
  std::set<int> visited_;
  std::map<int, std::string> paths_;  // node index -> path under the root
  std::map<const GameObject*, std::set<std::string>> siblingNames_;  // handle-guard: objects of this read only
  std::vector<std::unique_ptr<Asset>> meshes_, clips_;
};

}  // namespace

// Parses the JSON form of glTF. `out` is emptied first, so a failed load leaves nothing of an
// earlier model in it.
bool ReadGltf(const std::string& file, ModelContent& out, std::string& error) {
  out = {};
  tinygltf::TinyGLTF loader;
  // Has to be set before loading, as the pictures are handled during the parse.
  loader.SetImageLoader(&SkipImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  if (!loader.LoadASCIIFromFile(&model, &err, &warn, file)) {
    error = err.empty() ? "unreadable glTF" : err;
    while (!error.empty() && error.back() == '\n') error.pop_back();
    return false;
  }
  // The parser's warnings do not stop the load; they are logged and reading goes on.
  if (!warn.empty()) Log::Warningf("{}: {}", file, warn);
  return Reader(model, file).Read(out, error);
}

namespace {
// Runs during static initialisation. The comma expression makes the registering call and then
// yields true, which gives the constant its value.
const bool kInstalled = (Resources::SetModelReader(&ReadGltf), true);
}  // namespace

}  // namespace engine
