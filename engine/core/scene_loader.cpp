// Builds objects, components and references from scene and template data.
#include "engine/core/scene_loader.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

using nlohmann::json;

// ---- Objects ----

namespace {

const std::set<std::string, std::less<>> kObjectKeys = {"name",  "tag",      "layer",      "active",   "position",
                                                        "rotation", "scale", "components", "children", "template"};

void ApplyObjectFields(GameObject* object, const json& data, LoadContext& ctx, const std::string& path) {
  auto fail = [&](const std::string& what) { throw LoadError(ctx.file + ": " + path + ": " + what); };
  if (auto it = data.find("tag"); it != data.end()) {
    if (!it->is_string()) fail("tag: expected a text");
    object->tag = it->get<std::string>();
  }
  if (auto it = data.find("layer"); it != data.end()) {
    int layer = -1;
    if (it->is_number_integer())
      layer = it->get<int>();
    else if (it->is_string())
      layer = Layers::NameToLayer(it->get<std::string>());
    if (layer < 0 || layer >= Layers::kCount) fail("layer: expected 0 to 31 or a layer name");
    object->layer = layer;
  }
  if (auto it = data.find("active"); it != data.end()) {
    if (!it->is_boolean()) fail("active: expected true or false");
    object->SetActive(it->get<bool>());
  }
  Transform& t = object->transform();
  struct PoseFields {
    Vec3 position, scale;
    Quat rotation;
    void ReadFields(FieldReader& r) {
      r("position", position);
      r("rotation", rotation);
      r("scale", scale);
    }
  } pose{t.localPosition, t.localScale, t.localRotation};
  // Read in place: the reader only looks up the three pose keys (the object's keys are checked above).
  FieldReader poseReader(data, ctx, path);
  pose.ReadFields(poseReader);
  t.localPosition = pose.position;
  t.localRotation = pose.rotation;
  t.localScale = pose.scale;
}

}  // namespace

GameObject* BuildObject(const json& data, Transform* parent, LoadContext& ctx, const std::string& parentPath) {
  Engine& engine = Engine::Get();
  if (!data.is_object()) throw LoadError(ctx.file + ": " + parentPath + ": expected an object");
  std::string name = "GameObject";
  if (auto it = data.find("name"); it != data.end()) {
    if (!it->is_string()) throw LoadError(ctx.file + ": " + parentPath + ": name: expected a text");
    name = it->get<std::string>();
  }
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  for (auto it = data.begin(); it != data.end(); ++it)
    if (!kObjectKeys.count(it.key())) throw LoadError(ctx.file + ": " + path + ": unknown key '" + it.key() + "'");

  GameObject* object = nullptr;
  if (auto it = data.find("template"); it != data.end()) {
    if (!it->is_string()) throw LoadError(ctx.file + ": " + path + ": template: expected a template name");
    const std::string templateName = it->get<std::string>();
    const json* templ = engine.templates().Get(templateName);
    if (!templ) throw LoadError(ctx.file + ": " + path + ": no template named '" + templateName + "'");
    // Built on its own so its references resolve inside it; a failure frees what it built.
    LoadContext inner{engine.templates().PathOf(templateName), {}, {}};
    try {
      object = BuildObject(*templ, nullptr, inner, "");
      inner.ResolveAll();
    } catch (const LoadError&) {
      for (GameObject* r : inner.roots) engine.Destroy(r);
      throw;
    }
    if (parent) object->transform().SetParent(parent, false);
    object->name = name == "GameObject" && !data.contains("name") ? object->name : name;
  } else {
    object = engine.CreateObject(name, parent);
  }
  if (!parent) ctx.roots.push_back(object);
  ApplyObjectFields(object, data, ctx, path);

  if (auto it = data.find("components"); it != data.end()) {
    if (!it->is_array()) throw LoadError(ctx.file + ": " + path + ": components: expected a list");
    for (const json& c : *it) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw LoadError(ctx.file + ": " + path + ": a component needs a \"type\"");
      const std::string type = c["type"].get<std::string>();
      auto component = ComponentRegistry::Create(type);
      if (!component) throw LoadError(ctx.file + ": " + path + ": unknown component '" + type + "'");
      Behaviour* added = object->AddComponent(std::move(component));
      FieldReader reader(c, ctx, path + ": " + type);
      added->ReadFields(reader);
      reader.Finish();
    }
  }
  if (auto it = data.find("children"); it != data.end()) {
    if (!it->is_array()) throw LoadError(ctx.file + ": " + path + ": children: expected a list");
    for (const json& child : *it) BuildObject(child, &object->transform(), ctx, path);
  }
  return object;
}

// ---- Templates ----

std::string Templates::PathOf(const std::string& name) const {
  return files::Join(Paths::ReadOnlyDataPath(), "templates/" + name + ".json");
}

bool Templates::Exists(const std::string& name) {
  return cache_.count(name) || files::Exists(PathOf(name));
}

const json* Templates::Get(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return &it->second;
  auto text = files::ReadAll(PathOf(name));
  if (!text) return nullptr;
  json parsed = json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    log::Error("{}: not valid JSON", PathOf(name));
    return nullptr;
  }
  return &cache_.emplace(name, std::move(parsed)).first->second;
}

GameObject* Templates::Build(const std::string& name, Transform* parent, const Vec3* position, const Quat* rotation) {
  Engine& engine = Engine::Get();
  const json* data = Get(name);
  if (!data) {
    log::Error("No template named '{}'", name);
    return nullptr;
  }
  LoadContext ctx{PathOf(name), {}, {}};
  // Built at the top so a failure leaves nothing half-made under the parent.
  engine.BeginConstruction();
  GameObject* root = nullptr;
  try {
    root = BuildObject(*data, nullptr, ctx, "");
    ctx.ResolveAll();
  } catch (const LoadError& e) {
    log::Error("{}", e.what());
    for (GameObject* r : ctx.roots) engine.Destroy(r);
    engine.EndConstruction({});
    return nullptr;
  }
  if (parent) root->transform().SetParent(parent, false);
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  engine.EndConstruction({root});
  return root;
}

// ---- Scenes ----

std::vector<std::string> SceneBuildList() {
  const std::string path = files::Join(Paths::ReadOnlyDataPath(), "scenes/build.json");
  auto text = files::ReadAll(path);
  if (!text) return {};
  json j = json::parse(*text, nullptr, false);
  std::vector<std::string> names;
  if (j.is_object() && j.contains("scenes") && j["scenes"].is_array())
    for (auto& n : j["scenes"])
      if (n.is_string()) names.push_back(n.get<std::string>());
  return names;
}

bool BuildSceneFromJson(Engine& engine, const std::string& fileLabel, const std::string& text, std::string& error) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = fileLabel + ": not valid JSON";
    return false;
  }
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    error = fileLabel + ": expected { \"objects\": [...] }";
    return false;
  }
  LoadContext ctx{fileLabel, {}, {}};
  engine.BeginConstruction();
  try {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "objects") throw LoadError(fileLabel + ": unknown key '" + it.key() + "'");
    for (const json& o : j["objects"]) BuildObject(o, nullptr, ctx, "");
    ctx.ResolveAll();
  } catch (const LoadError& e) {
    error = e.what();
    for (GameObject* r : ctx.roots) engine.Destroy(r);
    engine.EndConstruction({});
    return false;
  }
  engine.EndConstruction(ctx.roots);
  return true;
}

bool LoadSceneFile(Engine& engine, int index) {
  const auto names = SceneBuildList();
  if (index < 0 || index >= static_cast<int>(names.size())) {
    log::Error("No scene with build index {}", index);
    return false;
  }
  const std::string path = files::Join(Paths::ReadOnlyDataPath(), "scenes/" + names[static_cast<size_t>(index)] + ".json");
  auto text = files::ReadAll(path);
  if (!text) {
    log::Error("Cannot read scene file {}", path);
    return false;
  }
  std::string error;
  if (!BuildSceneFromJson(engine, path, *text, error)) {
    log::Error("Scene failed to load: {}", error);
    return false;
  }
  return true;
}

}  // namespace engine
