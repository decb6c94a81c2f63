// Builds objects, components and references from scene and template data.
#include "engine/core/scene_loader.h"

#include <filesystem>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

using nlohmann::json;

// ---- Compiling ----

namespace {

// The full set of keys an object may carry. Any other key makes the load fail, so a new one must
// be added here as well as read in CompileObject.
const std::set<std::string, std::less<>> kObjectKeys = {"name",  "tag",      "layer",      "active",   "position",
                                                        "rotation", "scale", "components", "children", "template"};

// Checks one object's data and decodes it into `out`, its children and nested templates too.
// `Source` gives compiled templates and their paths: the engine's templates, or a worker's store.
template <class Source>
void CompileObject(const json& data, const std::string& file, const std::string& parentPath, Source& templates,
                   CompiledObject& out) {
  if (!data.is_object()) throw LoadError(file + ": " + parentPath + ": expected an object");
  // The name is read before the other keys because the path in their error messages is made from
  // it.
  if (auto it = data.find("name"); it != data.end()) {
    if (!it->is_string()) throw LoadError(file + ": " + parentPath + ": name: expected a text");
    out.name = it->get<std::string>();
    out.named = true;
  }
  // For a child "Door" under "House" this gives "House/Door"; an object without a name appears
  // under the default one.
  const std::string path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
  auto fail = [&](const std::string& what) { throw LoadError(file + ": " + path + ": " + what); };
  for (auto it = data.begin(); it != data.end(); ++it)
    if (!kObjectKeys.count(it.key())) fail("unknown key '" + it.key() + "'");

  if (auto it = data.find("template"); it != data.end()) {
    if (!it->is_string()) fail("template: expected a template name");
    const std::string templateName = it->get<std::string>();
    // The pointer leads into the template store, which must outlive this compiled object. Compiled
    // itself throws when the template is malformed; nullptr means it could not be had.
    out.templ = templates.Compiled(templateName);
    if (!out.templ) fail("no template named '" + templateName + "'");
  }
  if (auto it = data.find("tag"); it != data.end()) {
    if (!it->is_string()) fail("tag: expected a text");
    out.tag = it->get<std::string>();
  }
  if (auto it = data.find("layer"); it != data.end()) {
    // A value that is neither an integer nor a text, such as 3.5, leaves -1 and fails the range
    // check below.
    int layer = -1;
    if (it->is_number_integer())
      layer = it->get<int>();
    else if (it->is_string())
      layer = Layers::NameToLayer(it->get<std::string>());
    if (layer < 0 || layer >= Layers::kCount) fail("layer: expected 0 to 31 or a layer name");
    out.layer = layer;
  }
  if (auto it = data.find("active"); it != data.end()) {
    if (!it->is_boolean()) fail("active: expected true or false");
    out.active = it->get<bool>();
  }
  {
    // The reader only looks up the three pose keys (the object's keys are checked above).
    LoadContext ctx{file, {}, {}};
    FieldReader pose(data, ctx, path);
    Vec3 position{0}, scale{1};
    Quat rotation{1, 0, 0, 0};
    pose("position", position)("rotation", rotation)("scale", scale);
    // Only keys that are present are stored, so the reader's defaults do not override a template.
    // A template scaled by 2 and placed without "scale" keeps 2.
    if (data.contains("position")) out.position = position;
    if (data.contains("rotation")) out.rotation = rotation;
    if (data.contains("scale")) out.scale = scale;
  }

  if (auto it = data.find("components"); it != data.end()) {
    if (!it->is_array()) fail("components: expected a list");
    for (const json& c : *it) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) fail("a component needs a \"type\"");
      const std::string type = c["type"].get<std::string>();
      if (!ComponentRegistry::Has(type)) fail("unknown component '" + type + "'");
      // Keeps a pointer to the component's JSON rather than a copy, so the parsed data must stay
      // alive and unchanged while this object is in use. The fields themselves are first read in
      // Instantiate.
      out.components.push_back({type, &c, path + ": " + type});
    }
  }
  if (auto it = data.find("children"); it != data.end()) {
    if (!it->is_array()) fail("children: expected a list");
    // Sized once up front, so the elements do not move while the recursion fills them by
    // reference.
    out.children.resize(it->size());
    size_t i = 0;
    for (const json& child : *it) CompileObject(child, file, path, templates, out.children[i++]);
  }
}

template <class Source>
void CompileScene(const std::string& file, CompiledScene& scene, Source& templates) {
  const json& j = scene.data;
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    throw LoadError(file + ": expected { \"objects\": [...] }");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "objects") throw LoadError(file + ": unknown key '" + it.key() + "'");
  const json& objects = j["objects"];
  // The objects point into scene.data, so the two must be kept together and the data left alone
  // after this.
  scene.objects.resize(objects.size());
  size_t i = 0;
  for (const json& o : objects) CompileObject(o, file, "", templates, scene.objects[i++]);
  // Set last: when a compile throws, the scene still counts as parsed only.
  scene.compiled = true;
}

// ---- Building ----

GameObject* Instantiate(const CompiledObject& c, Transform* parent, LoadContext& ctx) {
  // Creates the object, applies the overrides, adds its components, then recurses into its
  // children. References are only gathered in `ctx`; the caller resolves them once the whole tree
  // exists, and destroys ctx.roots when a LoadError comes out.
  Engine& engine = Engine::Get();
  GameObject* object = nullptr;
  if (c.templ) {
    // Built on its own so its references resolve inside it; a failure frees what it built.
    LoadContext inner{c.templ->file, {}, {}};
    try {
      object = Instantiate(*c.templ, nullptr, inner);
      // Resolved before the object gets its new parent, name and extra children, so the template's
      // references see it as authored. What this placement adds is read with the outer `ctx`
      // instead.
      inner.ResolveAll();
    } catch (const LoadError&) {
      for (GameObject* r : inner.roots) engine.Destroy(r);
      throw;
    }
    if (parent) object->transform().SetParent(parent, false);
    // An unnamed placement keeps the template's name; without the check the default "GameObject"
    // would replace it.
    if (c.named) object->name = c.name;
  } else {
    object = engine.CreateObject(c.name, parent);
  }
  // Registered before the components are read, since those can throw and the caller frees what is
  // in roots.
  if (!parent) ctx.roots.push_back(object);
  if (c.tag) object->tag = *c.tag;
  // -1 means the data gave no layer, and the object keeps what it has.
  if (c.layer >= 0) object->layer = c.layer;
  if (c.active) object->SetActive(*c.active);
  Transform& t = object->transform();
  if (c.position) t.localPosition = *c.position;
  if (c.rotation) t.localRotation = *c.rotation;
  if (c.scale) t.localScale = *c.scale;

  for (const CompiledComponent& cc : c.components) {
    auto component = ComponentRegistry::Create(cc.type);
    if (!component) throw LoadError(ctx.file + ": " + cc.where + ": unknown component");
    Behaviour* added = object->AddComponent(std::move(component));
    // The first build from this data looks for unknown fields; later builds pass checked as true
    // and skip that.
    FieldReader reader(*cc.fields, ctx, cc.where, cc.checked);
    added->ReadFields(reader);
    reader.Finish();
    // Reached only when reading and Finish did not throw, so data that failed is checked again on
    // the next build.
    cc.checked = true;
  }
  for (const CompiledObject& child : c.children) Instantiate(child, &object->transform(), ctx);
  return object;
}

}  // namespace

// Compiles anew on each call, though the templates it places come from the cache. The caller
// resolves `ctx` afterwards and cleans up on a LoadError; an object built under a parent is not
// listed in ctx.roots.
GameObject* BuildObject(const json& data, Transform* parent, LoadContext& ctx, const std::string& parentPath) {
  CompiledObject compiled;
  CompileObject(data, ctx.file, parentPath, Engine::Get().templates(), compiled);
  return Instantiate(compiled, parent, ctx);
}

// ---- Templates ----

std::string TemplateStore::PathOf(const std::string& name) const {
  // Looked up on each call, so a store without a folder follows the data path. "Door" becomes
  // templates/Door.json there.
  if (folder_.empty()) return files::Join(Paths::ReadOnlyDataPath(), "templates/" + name + ".json");
  return files::Join(folder_, name + ".json");
}

// Prepare hands this copy to the worker, which then neither reads these files again nor touches
// the live store.
std::set<std::string, std::less<>> TemplateStore::ParsedNames() const {
  std::set<std::string, std::less<>> names;
  for (const auto& [name, data] : data_) names.insert(name);
  return names;
}

const json* TemplateStore::Get(const std::string& name) {
  if (auto it = data_.find(name); it != data_.end()) return it->second.get();
  // The answer looks the same as for a missing file, so a compile that needs such a template fails
  // in this store and is left to the one that can supply it.
  if (elsewhere_.count(name)) return nullptr;
  auto text = files::ReadAll(PathOf(name));
  // Failures are not remembered: the next call tries the file again.
  if (!text) return nullptr;
  auto parsed = std::make_unique<json>(json::parse(*text, nullptr, false));
  if (parsed->is_discarded()) {
    if (logs_) log::Error("{}: not valid JSON", PathOf(name));
    return nullptr;
  }
  // Each file sits behind its own unique_ptr, so its address holds while the map grows or the
  // entry moves to another store. Compiled components rely on that.
  return data_.emplace(name, std::move(parsed)).first->second.get();
}

const CompiledObject* TemplateStore::Compiled(const std::string& name) {
  if (auto it = compiled_.find(name); it != compiled_.end()) return it->second.get();
  const json* data = Get(name);
  if (!data) return nullptr;
  // Compiling nests through CompileObject. If A places B and B places A, Compiled(A) enters A in
  // the set, Compiled(B) asks for A again, and the name found here ends the recursion.
  if (compiling_.count(name)) throw LoadError(PathOf(name) + ": the template includes itself");
  compiling_.insert(name);
  auto compiled = std::make_unique<CompiledObject>();
  try {
    CompileObject(*data, PathOf(name), "", *this, *compiled);
  } catch (const LoadError&) {
    // Taken out again on failure, or the next attempt would report a self-inclusion instead of the
    // real error.
    compiling_.erase(name);
    throw;
  }
  compiling_.erase(name);
  compiled->file = PathOf(name);
  return compiled_.emplace(name, std::move(compiled)).first->second.get();
}

// Moves the pointers, not the objects behind them, so references between compiled and parsed data
// stay valid. If both stores hold "Door", this one's copy goes on answering lookups, while the
// other's is kept for whatever was compiled against it.
void TemplateStore::Adopt(TemplateStore&& other) {
  for (auto& [name, data] : other.data_)
    if (!data_.count(name))
      data_.emplace(name, std::move(data));
    else
      keptData_.push_back(std::move(data));
  for (auto& [name, compiled] : other.compiled_)
    if (!compiled_.count(name))
      compiled_.emplace(name, std::move(compiled));
    else
      keptCompiled_.push_back(std::move(compiled));
  for (auto& kept : other.keptData_) keptData_.push_back(std::move(kept));
  for (auto& kept : other.keptCompiled_) keptCompiled_.push_back(std::move(kept));
  // Leaves `other` as an empty store with default settings.
  other = TemplateStore();
}

Templates::Templates() = default;

Templates::~Templates() { WaitForWorker(); }

// Waits without taking the results, so either future can still be collected afterwards.
void Templates::WaitForWorker() {
  if (prepared_.valid()) prepared_.wait();
  if (named_.valid()) named_.wait();
}

// The worker must be done before its results are dropped. Compiled scenes and template pointers
// handed out earlier lead into store_, so they must not be used after this.
void Templates::ClearCache() {
  WaitForWorker();
  prepared_ = {};
  named_ = {};
  preparedScene_.reset();
  store_ = TemplateStore();
  onDisk_.clear();
}

bool Templates::Exists(const std::string& name) {
  if (store_.Parsed(name) || onDisk_.count(name)) return true;
  // Only files that were found are remembered, so one added later is still noticed. Existing does
  // not mean valid: the JSON is not read here.
  if (!files::Exists(PathOf(name))) return false;
  onDisk_.insert(name);
  return true;
}

void Templates::FinishReadingAhead() {
  TakePrepared();
  // get() blocks until the worker ends and leaves the future invalid, so a second call does
  // nothing.
  if (named_.valid()) store_.Adopt(named_.get());
}

void Templates::AdoptIfReady() {
  auto ready = [](const auto& future) {
    return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
  if (ready(prepared_)) TakePrepared();
  // The named templates are taken only after the scene's own batch, the order in which the worker
  // delivers them.
  if (!prepared_.valid() && ready(named_)) store_.Adopt(named_.get());
}

const json* Templates::Get(const std::string& name) {
  // The worker is asked only on a cache miss. If it is still busy, the file is read here as well,
  // and Adopt later sorts out the double.
  if (!store_.Parsed(name)) AdoptIfReady();
  return store_.Get(name);
}

const CompiledObject* Templates::Compiled(const std::string& name) {
  if (!store_.Parsed(name)) AdoptIfReady();
  return store_.Compiled(name);
}

GameObject* Templates::Build(const std::string& name, Transform* parent, const Vec3* position, const Quat* rotation) {
  Engine& engine = Engine::Get();
  const CompiledObject* compiled = nullptr;
  try {
    // Compiled before construction begins, so a missing or malformed template needs no cleanup in
    // the engine.
    compiled = Compiled(name);
  } catch (const LoadError& e) {
    log::Error("{}", e.what());
    return nullptr;
  }
  if (!compiled) {
    log::Error("No template named '{}'", name);
    return nullptr;
  }
  LoadContext ctx{PathOf(name), {}, {}};
  // Built at the top so a failure leaves nothing half-made under the parent.
  engine.BeginConstruction();
  GameObject* root = nullptr;
  try {
    root = Instantiate(*compiled, nullptr, ctx);
    // References are resolved after the whole tree exists, so a component can refer to an object
    // built later.
    ctx.ResolveAll();
  } catch (const LoadError& e) {
    log::Error("{}", e.what());
    for (GameObject* r : ctx.roots) engine.Destroy(r);
    // BeginConstruction needs its matching end on the failure path too, here with no objects to
    // bring to life.
    engine.EndConstruction({});
    return nullptr;
  }
  // The parent comes first because the position and rotation given are world values; set earlier,
  // they would shift with the new parent. With neither given, the authored local pose stays.
  if (parent) root->transform().SetParent(parent, false);
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  // Ends construction only once parent and pose are final, since the objects' lifecycle waits for
  // this call.
  engine.EndConstruction({root});
  return root;
}

// ---- Reading ahead ----

namespace {

// Every text in `j` that names a template file, not yet in `seen`.
void NamedTemplates(const json& j, const std::set<std::string, std::less<>>& onDisk,
                    std::set<std::string, std::less<>>& seen, std::vector<std::string>& found) {
  if (j.is_string()) {
    const auto& text = j.get_ref<const std::string&>();
    // Checking the disk list first keeps ordinary texts out of `seen`. Only values are visited,
    // not the keys of an object.
    if (onDisk.count(text) && seen.insert(text).second) found.push_back(text);
  } else if (j.is_structured()) {
    for (const json& e : j) NamedTemplates(e, onDisk, seen, found);
  }
}

// Every template that a "template" key in `j` places, not yet in `seen`.
void PlacedTemplates(const json& j, std::set<std::string, std::less<>>& seen, std::vector<std::string>& found) {
  // Looks at every level, and without a disk check: a template that does not exist is found here
  // too and dropped when reading it fails.
  if (j.is_object())
    if (auto it = j.find("template"); it != j.end() && it->is_string() && seen.insert(it->get<std::string>()).second)
      found.push_back(it->get<std::string>());
  if (j.is_structured())
    for (const json& e : j) PlacedTemplates(e, seen, found);
}

// Parses `pending` into `store`, and what each names in turn (by `follow`), then compiles what it
// parsed; a template that fails to compile is left to the main thread.
template <class Follow>
void ReadAndCompile(TemplateStore& store, std::vector<std::string> pending, Follow follow) {
  // Everything is parsed before anything is compiled. A template already compiled as part of
  // another is answered from the store's cache in the second loop.
  std::vector<std::string> parsed;
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    if (const json* data = store.Get(name)) {
      parsed.push_back(name);
      follow(*data, pending);
    }
  }
  for (const std::string& name : parsed) {
    try {
      store.Compiled(name);
    } catch (const LoadError&) {
    }
  }
}

// On the worker: files, parsing and compiling only, nothing of the engine's. A file that fails is
// left to the main thread, which says why when it is used; so is a scene that places a template
// the main thread holds already (it compiles it there). `first` gets the scene and the templates
// it places; the templates that only texts name come back at the end.
TemplateStore ReadAhead(std::promise<PreparedFiles> first, std::string scenePath, std::string templatesFolder,
                        std::set<std::string, std::less<>> held) {
  // The store does not log, and treats the held templates as being elsewhere. All arguments are
  // copies, so the worker shares no data with the main thread.
  PreparedFiles out{std::move(scenePath), nullptr, TemplateStore(templatesFolder, false, held)};
  std::set<std::string, std::less<>> onDisk, named = held, elsewhere = held;
  std::vector<std::string> pendingNamed;
  try {
    if (auto text = files::ReadAll(out.scenePath)) {
      out.scene = std::make_unique<CompiledScene>();
      out.scene->data = json::parse(*text, nullptr, false);
      if (out.scene->data.is_discarded()) out.scene.reset();
    }
    // Starting from the held names keeps them from being queued for reading again.
    std::set<std::string, std::less<>> placed = held;
    std::vector<std::string> pending;
    if (out.scene) PlacedTemplates(out.scene->data, placed, pending);
    ReadAndCompile(out.templates, std::move(pending),
                   [&](const json& data, std::vector<std::string>& more) { PlacedTemplates(data, placed, more); });
    if (out.scene) {
      try {
        CompileScene(out.scenePath, *out.scene, out.templates);
      } catch (const LoadError&) {
        // Half-filled objects must go: a later CompileScene resizes this list, which keeps
        // existing entries, and would append their components a second time.
        out.scene->objects.clear();
        out.scene->compiled = false;
      }
    }
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception; then no text counts as a template name.
    for (const auto& entry : std::filesystem::directory_iterator(templatesFolder, ec))
      if (entry.path().extension() == ".json") onDisk.insert(entry.path().stem().string());
    named.insert(placed.begin(), placed.end());
    // Makes the second store refuse the templates of the first batch. A named template that places
    // one of them is parsed there but fails to compile, and the main thread compiles it on use.
    elsewhere.insert(placed.begin(), placed.end());
    if (out.scene) NamedTemplates(out.scene->data, onDisk, named, pendingNamed);
    for (const std::string& name : placed)
      if (const json* data = out.templates.Parsed(name) ? out.templates.Get(name) : nullptr)
        NamedTemplates(*data, onDisk, named, pendingNamed);
  } catch (...) {
    // Reaches the main thread through prepared_, where TakePrepared logs it; the empty store
    // returned satisfies named_.
    first.set_exception(std::current_exception());
    return TemplateStore(templatesFolder, false);
  }
  // From here the scene and its templates belong to the main thread. All that the second batch
  // needs was gathered above, because `out` must not be read any more.
  first.set_value(std::move(out));
  TemplateStore rest(templatesFolder, false, std::move(elsewhere));
  try {
    ReadAndCompile(rest, std::move(pendingNamed),
                   [&](const json& data, std::vector<std::string>& more) { NamedTemplates(data, onDisk, named, more); });
  } catch (...) {
    return TemplateStore(templatesFolder, false);
  }
  return rest;
}

}  // namespace

void Templates::Prepare(const std::string& scenePath) {
  // Ends any earlier read first, so one worker runs at a time and the names passed below include
  // what it brought. This can block.
  FinishReadingAhead();
  std::promise<PreparedFiles> first;
  // Taken before the promise is moved to the worker.
  prepared_ = first.get_future();
  named_ = std::async(std::launch::async, ReadAhead, std::move(first), scenePath,
                      files::Join(Paths::ReadOnlyDataPath(), "templates"), store_.ParsedNames());
}

void Templates::TakePrepared() {
  if (!prepared_.valid()) return;
  try {
    // Blocks until the first batch is there, and rethrows the worker's exception if it failed. The
    // future is spent either way, so a failure is logged once and Scene falls back to reading the
    // file.
    PreparedFiles files = prepared_.get();
    store_.Adopt(std::move(files.templates));
    preparedScene_ = std::move(files.scene);
    preparedScenePath_ = std::move(files.scenePath);
  } catch (const std::exception& e) {
    log::Warning("Reading ahead failed: {}", e.what());
  }
}

std::unique_ptr<CompiledScene> Templates::Scene(const std::string& path, std::string& error) {
  TakePrepared();
  std::unique_ptr<CompiledScene> scene;
  // A scene prepared for another path stays where it is. Moving it out means a second load of the
  // same path reads the file again.
  if (preparedScene_ && preparedScenePath_ == path) scene = std::move(preparedScene_);
  if (!scene) {
    auto text = files::ReadAll(path);
    if (!text) {
      error = "Cannot read scene file " + path;
      return nullptr;
    }
    scene = std::make_unique<CompiledScene>();
    scene->data = json::parse(*text, nullptr, false);
  }
  if (scene->data.is_discarded()) {
    error = path + ": not valid JSON";
    return nullptr;
  }
  // True for a scene just read, and for one the worker could parse but not compile; compiling it
  // here either succeeds with the full cache or gives the reason.
  if (!scene->compiled) {
    try {
      CompileScene(path, *scene, *this);
    } catch (const LoadError& e) {
      error = e.what();
      return nullptr;
    }
  }
  return scene;
}

// ---- Scenes ----

std::vector<std::string> SceneBuildList() {
  const std::string path = files::Join(Paths::ReadOnlyDataPath(), "scenes/build.json");
  auto text = files::ReadAll(path);
  // A missing or malformed list gives no names, so each index is then out of range in ScenePath.
  if (!text) return {};
  json j = json::parse(*text, nullptr, false);
  std::vector<std::string> names;
  if (j.is_object() && j.contains("scenes") && j["scenes"].is_array())
    for (auto& n : j["scenes"])
      if (n.is_string()) names.push_back(n.get<std::string>());
  return names;
}

namespace {

bool BuildScene(Engine& engine, const CompiledScene& scene, const std::string& fileLabel, std::string& error) {
  LoadContext ctx{fileLabel, {}, {}};
  engine.BeginConstruction();
  try {
    for (const CompiledObject& o : scene.objects) Instantiate(o, nullptr, ctx);
    // Waits until all root objects exist, so references can cross between them in either
    // direction.
    ctx.ResolveAll();
  } catch (const LoadError& e) {
    error = e.what();
    for (GameObject* r : ctx.roots) engine.Destroy(r);
    engine.EndConstruction({});
    return false;
  }
  // The objects come to life together, after the last one is built and linked.
  engine.EndConstruction(ctx.roots);
  return true;
}

// The file of scene `index`; empty (and a log line) when the build list has none.
std::string ScenePath(int index) {
  // With the list ["Menu", "Level"], index 1 gives scenes/Level.json. The list is read from disk
  // on each call.
  const auto names = SceneBuildList();
  if (index < 0 || index >= static_cast<int>(names.size())) {
    log::Error("No scene with build index {}", index);
    return {};
  }
  return files::Join(Paths::ReadOnlyDataPath(), "scenes/" + names[static_cast<size_t>(index)] + ".json");
}

}  // namespace

bool BuildSceneFromJson(Engine& engine, const std::string& fileLabel, const std::string& text, std::string& error) {
  CompiledScene scene;
  scene.data = json::parse(text, nullptr, false);
  if (scene.data.is_discarded()) {
    error = fileLabel + ": not valid JSON";
    return false;
  }
  try {
    // Structural errors surface here, before any object exists. Wrong component fields are found
    // only while building, and BuildScene then destroys what it made.
    CompileScene(fileLabel, scene, engine.templates());
  } catch (const LoadError& e) {
    error = e.what();
    return false;
  }
  return BuildScene(engine, scene, fileLabel, error);
}

bool LoadSceneFile(Engine& engine, int index) {
  const std::string path = ScenePath(index);
  if (path.empty()) return false;
  std::string error;
  // Kept until the build is over, since the components' fields are read from its JSON.
  const std::unique_ptr<CompiledScene> scene = engine.templates().Scene(path, error);
  if (scene && BuildScene(engine, *scene, path, error)) return true;
  // Matches the start of the message that Templates::Scene sets for an unreadable file; changing
  // that text changes which log line appears.
  if (!scene && error.rfind("Cannot read", 0) == 0)
    log::Error("{}", error);
  else
    log::Error("Scene failed to load: {}", error);
  return false;
}

void PrepareSceneFile(Engine& engine, int index) {
  // LoadSceneFile gets its path from the same function, so the two strings match and
  // Templates::Scene recognises the prepared scene.
  const std::string path = ScenePath(index);
  if (!path.empty()) engine.templates().Prepare(path);
}

}  // namespace engine
