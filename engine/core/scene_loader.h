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
//
// Each file is parsed once and compiled once (keys checked, names, poses, layers and nested
// templates resolved); every build after that only creates objects from the compiled form.
#pragma once
#include <nlohmann/json.hpp>

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

class Engine;
class Transform;

struct CompiledComponent {
  std::string type;
  const nlohmann::json* fields = nullptr;  // in the parsed file it was compiled from
  std::string where;
  mutable bool checked = false;  // read once with no unknown field
};

struct CompiledObject {
  std::string name = "GameObject";
  bool named = false;
  const CompiledObject* templ = nullptr;  // built first, then overridden by the fields below
  std::string file;                       // a template's root: its file, for messages
  std::optional<std::string> tag;
  int layer = -1;
  std::optional<bool> active;
  std::optional<Vec3> position, scale;
  std::optional<Quat> rotation;
  std::vector<CompiledComponent> components;
  std::vector<CompiledObject> children;
};

struct CompiledScene {
  nlohmann::json data;
  std::vector<CompiledObject> objects;
  bool compiled = false;  // false: parsed only
};

// The parsed and compiled templates of one folder, each file read at most once.
class TemplateStore {
 public:
  // `folder`: the templates' folder; empty, the read-only data folder's. `logs`: whether a file
  // that is not JSON is logged (a store on a worker thread leaves that to the main thread).
  // `elsewhere`: templates another store holds already, which this one does not read again.
  explicit TemplateStore(std::string folder = {}, bool logs = true, std::set<std::string, std::less<>> elsewhere = {})
      : folder_(std::move(folder)), logs_(logs), elsewhere_(std::move(elsewhere)) {}
  TemplateStore(TemplateStore&&) = default;
  TemplateStore& operator=(TemplateStore&&) = default;

  // The parsed file; nullptr when missing or not JSON.
  const nlohmann::json* Get(const std::string& name);
  bool Parsed(const std::string& name) const { return data_.count(name) > 0; }
  std::set<std::string, std::less<>> ParsedNames() const;
  // The compiled template; nullptr when missing or not JSON; throws LoadError when malformed.
  const CompiledObject* Compiled(const std::string& name);
  std::string PathOf(const std::string& name) const;
  // Takes up what `other` holds and this one lacks; the rest stays alive, since what was compiled
  // there may point into it.
  void Adopt(TemplateStore&& other);

 private:
  std::string folder_;
  bool logs_ = true;
  std::set<std::string, std::less<>> elsewhere_;
  std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> data_;
  std::map<std::string, std::unique_ptr<CompiledObject>, std::less<>> compiled_;
  std::set<std::string, std::less<>> compiling_;  // being compiled, to refuse a template that includes itself
  std::vector<std::unique_ptr<nlohmann::json>> keptData_;
  std::vector<std::unique_ptr<CompiledObject>> keptCompiled_;
};

// What a worker thread read, parsed and compiled ahead for one scene file: pure data, taken up by
// the main thread when the scene loads.
struct PreparedFiles {
  std::string scenePath;
  std::unique_ptr<CompiledScene> scene;  // nullptr when unreadable or not JSON
  TemplateStore templates;
};

class Templates {
 public:
  Templates();
  ~Templates();
  Templates(const Templates&) = delete;
  Templates& operator=(const Templates&) = delete;

  bool Exists(const std::string& name);
  // Builds the template under `parent` at a world pose (or its authored local pose); nullptr and
  // a log line when it is missing or malformed.
  GameObject* Build(const std::string& name, Transform* parent, const Vec3* position, const Quat* rotation);
  // The parsed file, cached; nullptr when missing or not JSON.
  const nlohmann::json* Get(const std::string& name);
  // The compiled template, cached; nullptr when missing or not JSON; throws LoadError when malformed.
  const CompiledObject* Compiled(const std::string& name);
  // The compiled scene file at `path` (read ahead or read now; a scene is not kept once built, its
  // templates are); nullptr (and the reason in `error`) when it cannot be.
  std::unique_ptr<CompiledScene> Scene(const std::string& path, std::string& error);
  std::string PathOf(const std::string& name) const { return store_.PathOf(name); }
  void ClearCache();

  // Starts reading, parsing and compiling the scene file at `path` and the templates it names (by
  // a "template" key or any text naming one, and theirs in turn) on a worker thread, so that
  // loading it later only builds.
  void Prepare(const std::string& scenePath);
  // Waits for the worker and takes up all it read.
  void FinishReadingAhead();

 private:
  // Takes up what the worker prepared for the scene (waiting for it when it is still at work):
  // its templates join the cache and the scene waits for its load.
  void TakePrepared();
  // Takes up what the worker has finished, without waiting.
  void AdoptIfReady();
  void WaitForWorker();

  TemplateStore store_;
  std::set<std::string, std::less<>> onDisk_;  // template files known to exist (the folder is read-only)
  // The worker hands over the scene and the templates it places first, then goes on with the
  // templates only named by a text (a spawn's, an item's), which the scene's load does not wait for.
  std::future<PreparedFiles> prepared_;
  std::future<TemplateStore> named_;
  std::unique_ptr<CompiledScene> preparedScene_;
  std::string preparedScenePath_;
};

// Builds one object tree from data (its lifecycle waits for the caller's EndConstruction).
GameObject* BuildObject(const nlohmann::json& data, Transform* parent, LoadContext& context, const std::string& path);
// Builds a whole scene from its JSON text; false (and the error in `error`) when malformed.
bool BuildSceneFromJson(Engine& engine, const std::string& fileLabel, const std::string& text, std::string& error);
// Loads scene `index` from the read-only data folder; logs and returns false when it cannot.
bool LoadSceneFile(Engine& engine, int index);
// Starts parsing scene `index` and its templates off the main thread (see Templates::Prepare).
void PrepareSceneFile(Engine& engine, int index);
// The scene names of assets/scenes/build.json, in build order.
std::vector<std::string> SceneBuildList();

}  // namespace engine
