// Reads authored fields from scene and template data and resolves the object paths they name.
#include "engine/core/fields.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_loader.h"
#include "engine/core/transform.h"

namespace engine {

using nlohmann::json;

// ---- FieldReader ----

std::string FieldPath::str() const {
  // Joins the parts on request, by recursion, so a read that succeeds builds no text. Base
  // "Enemy", field "points" and index 2 give "Enemy.points[2]".
  if (list_) return list_->str() + "[" + std::to_string(index_) + "]";
  return *base_ + "." + field_;
}

// Each Read overload checks the JSON type before converting, and ends in Fail on a mismatch. With
// checked set, Finish skips its search for unknown fields.
FieldReader::FieldReader(const json& data, LoadContext& context, std::string where, bool checked)
    : data_(data), context_(context), where_(std::move(where)), checked_(checked) {}

void FieldReader::Fail(const std::string& where, const std::string& what) const {
  // The throw is what lets callers go on without a return after Fail: the conversions below them
  // rely on the type being right.
  throw LoadError(context_.file + ": " + where + ": " + what);
}

// Must run after all fields have been read, because a key not yet in consumed_ counts as unknown.
// This turns a misspelt field into an error, while "type" is let through.
void FieldReader::Finish() const {
  if (checked_) return;
  for (auto it = data_.begin(); it != data_.end(); ++it) {
    if (it.key() == "type" || std::find(consumed_.begin(), consumed_.end(), it.key()) != consumed_.end()) continue;
    Fail(where_ + "." + it.key(), "unknown field");
  }
}

const json* FieldReader::Find(const char* name) const {
  auto it = data_.find(name);
  // Null means the field is absent, which differs from a pointer to a JSON null.
  return it == data_.end() ? nullptr : &*it;
}
size_t FieldReader::ListSize(const json& j, const FieldPath& w) const {
  if (!j.is_array()) Fail(w, "expected a list");
  return j.size();
}
// Does no bounds check, so the index must be below what ListSize returned for the same value.
const json& FieldReader::Element(const json& j, size_t i) { return j[i]; }
void FieldReader::ExpectObject(const json& j, const FieldPath& w) const {
  if (!j.is_object()) Fail(w, "expected an object");
}
bool FieldReader::ReadPath(const json& j, std::string& path, const FieldPath& w) const {
  // A JSON null is a valid way to name no object: it returns false and leaves path untouched.
  if (j.is_null()) return false;
  if (!j.is_string()) Fail(w, "expected an object path");
  path = j.get<std::string>();
  return true;
}

void FieldReader::Read(const json& j, bool& v, const FieldPath& w) const {
  if (!j.is_boolean()) Fail(w, "expected true or false");
  v = j.get<bool>();
}
void FieldReader::Read(const json& j, int& v, const FieldPath& w) const {
  if (!j.is_number_integer()) Fail(w, "expected a whole number");
  // Read wide first so the range test sees the real value: 3000000000 is refused here instead of
  // wrapping to a negative int. A number written as 3.0 was already refused as not whole.
  const auto x = j.get<int64_t>();
  if (x < INT32_MIN || x > INT32_MAX) Fail(w, "number out of range");
  v = static_cast<int>(x);
}
void FieldReader::Read(const json& j, int64_t& v, const FieldPath& w) const {
  if (!j.is_number_integer()) Fail(w, "expected a whole number");
  v = j.get<int64_t>();
}
void FieldReader::Read(const json& j, float& v, const FieldPath& w) const {
  if (!j.is_number()) Fail(w, "expected a number");
  v = j.get<float>();
}
void FieldReader::Read(const json& j, double& v, const FieldPath& w) const {
  if (!j.is_number()) Fail(w, "expected a number");
  v = j.get<double>();
}
void FieldReader::Read(const json& j, std::string& v, const FieldPath& w) const {
  if (!j.is_string()) Fail(w, "expected a text");
  v = j.get<std::string>();
}

namespace {
// Reports a mismatch instead of failing, so that callers can try one length and then another.
bool NumberArray(const json& j, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (auto& e : j)
    if (!e.is_number()) return false;
  return true;
}
}  // namespace

void FieldReader::Read(const json& j, Vec2& v, const FieldPath& w) const {
  if (!NumberArray(j, 2)) Fail(w, "expected [x, y]");
  v = {j[0].get<float>(), j[1].get<float>()};
}
void FieldReader::Read(const json& j, Vec3& v, const FieldPath& w) const {
  if (!NumberArray(j, 3)) Fail(w, "expected [x, y, z]");
  v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
void FieldReader::Read(const json& j, Quat& v, const FieldPath& w) const {
  if (NumberArray(j, 3)) {
    v = EulerDegrees({j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
  } else if (NumberArray(j, 4)) {
    // The file order is x, y, z, w but the constructor takes w first. Normalizing accepts any
    // scale: [0, 0, 0, 2] becomes the identity rotation.
    v = glm::normalize(Quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
  } else {
    Fail(w, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  }
}
void FieldReader::Read(const json& j, Color& v, const FieldPath& w) const {
  // Three numbers give an opaque colour with alpha 1. Values are taken as written, without
  // clamping.
  if (NumberArray(j, 3))
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), 1};
  else if (NumberArray(j, 4))
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  else
    Fail(w, "expected a colour [r, g, b] or [r, g, b, a]");
}
void FieldReader::Read(const json& j, TemplateRef& v, const FieldPath& w) const {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) Fail(w, "expected a template name");
  v.name = j.get<std::string>();
  // Needs a running engine, and makes a wrong name fail while loading, not at the first
  // Instantiate.
  if (!Engine::Get().templates().Exists(v.name)) Fail(w, "no template named '" + v.name + "'");
}

// ---- LoadContext ----

GameObject* LoadContext::ResolvePath(std::string_view path) const {
  // "Canvas/Panel/Title" looks for a root named "Canvas" and asks its transform for "Panel/Title".
  // If roots share a name, the search goes on to the next one when the first lacks the rest of the
  // path.
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : roots) {
    if (root->name != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

void LoadContext::ResolveAll() {
  // Taken out of the member first, so a resolver that adds another does not disturb this loop.
  // What it adds waits for the next call.
  auto refs = std::move(pendingRefs);
  pendingRefs.clear();
  for (auto& r : refs) r();
}

}  // namespace engine
