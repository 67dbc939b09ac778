#pragma once
// Object trees in content files (scenes and templates). An object:
//   {"name": "Canvas", "id": "canvas", "tag": "Untagged", "layer": 5, "active": true,
//    "transform": {"localPosition": [0,0,0], "localEulerAngles": [0,0,0], "localScale": [1,1,1]},
//    "rectTransform": {"anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//                      "anchoredPosition": [0,0], "sizeDelta": [0,0]},
//    "components": [{"$type": "Button", "$id": "play", "enabled": true, ...fields}],
//    "children": [...]}
// "template": "<path>" places a copy of a template, which the object's own members change or add
// to; a child {"path": "Hips/Body", "components": [...], "children": [...], "id": ...} adds to an
// object the copy already holds (logged and left out when it holds none).
// A scene file is {"objects": [...]}; a template file is {"template": {...one object...}}.
// References inside the file are "#id"; resources are referenced by path. A component may say
// "type"/"id" instead of "$type"/"$id" when it has no field of that name.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/context.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

// Builds detached, inactive objects; throws ContentError naming the file and field. Nothing
// built survives a failure.
std::vector<std::unique_ptr<GameObject>> ReadObjectTrees(const Json& objects, const std::string& file);
std::unique_ptr<GameObject> ReadTemplateFile(const std::string& filePath);
std::unique_ptr<Scene> ReadSceneFile(const std::string& filePath, int buildIndex);

// Writes object trees back (ids are given to every referenced object inside the trees).
Json WriteObjectTrees(const std::vector<const GameObject*>& roots);

// Whole-file JSON read with a clear error for a missing or malformed file.
Json ReadJsonFile(const std::string& filePath);

}  // namespace engine
