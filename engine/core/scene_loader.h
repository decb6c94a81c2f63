// Scenes and templates as data: JSON files of objects, their transforms, children and components.
//
//   { "name": "Player", "tag": "Player", "layer": 8, "active": true,
//     "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "template": "MoneyBox",               // optional: build this template here, then override
//     "components": [ { "type": "PlayerController", "speed": 4 } ],
//     "children": [ ... ] }
//
// A scene file is { "objects": [ ... ] }; assets/scenes/build.json lists scene names by index.
// A template file (assets/templates/NAME.json) is one object.
#pragma once
#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

class Engine;
class Transform;

class Templates {
 public:
  bool Exists(const std::string& name);
  // Builds the template under `parent` at a world pose (or its authored local pose); nullptr and
  // a log line when it is missing or malformed.
  GameObject* Build(const std::string& name, Transform* parent, const Vec3* position, const Quat* rotation);
  // The parsed file, cached; nullptr when missing or not JSON.
  const nlohmann::json* Get(const std::string& name);
  std::string PathOf(const std::string& name) const;
  void ClearCache() { cache_.clear(); }

 private:
  std::map<std::string, nlohmann::json, std::less<>> cache_;
};

// Builds one object tree from data (its lifecycle waits for the caller's EndConstruction).
GameObject* BuildObject(const nlohmann::json& data, Transform* parent, LoadContext& context, const std::string& path);
// Builds a whole scene from its JSON text; false (and the error in `error`) when malformed.
bool BuildSceneFromJson(Engine& engine, const std::string& fileLabel, const std::string& text, std::string& error);
// Loads scene `index` from the read-only data folder; logs and returns false when it cannot.
bool LoadSceneFile(Engine& engine, int index);
// The scene names of assets/scenes/build.json, in build order.
std::vector<std::string> SceneBuildList();

}  // namespace engine
