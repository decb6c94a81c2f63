// FieldReader: reads a component's authored fields from scene or template data, checking types.
//
//   void GameController::ReadFields(engine::FieldReader& f) {
//     f("dayCycleMinutes", dayCycleMinutes);
//     f("gameMainCamera", gameMainCamera);   // Ref<T>: an object path in the same file
//   }
//
// A field missing from the data keeps its default; a field of the wrong type, an unknown field
// or a reference to nothing fails the load with the file, the object path and the field.
#pragma once
// The forward header only: every component header includes this one, and the node operations the
// templates need are defined out of line in fields.cpp.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "engine/core/tracked.h"

namespace engine {

class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One file being built: its roots and the references resolved once every object exists.
struct LoadContext {
  std::string file;
  std::vector<GameObject*> roots;
  std::vector<std::function<void()>> pendingRefs;
  GameObject* ResolvePath(std::string_view path) const;
  void ResolveAll();
};

class FieldReader;

// Where a value sits ("Path: Type.field[2]"), spelled out only for a message or a reference, so a
// read that succeeds builds no text.
class FieldPath {
 public:
  FieldPath(const std::string& base, const char* field) : base_(&base), field_(field) {}
  FieldPath(const FieldPath& list, size_t index) : list_(&list), index_(index) {}
  std::string str() const;

 private:
  const std::string* base_ = nullptr;
  const char* field_ = nullptr;
  const FieldPath* list_ = nullptr;
  size_t index_ = 0;
};

template <class T>
concept HasReadFields = requires(T& t, FieldReader& r) { t.ReadFields(r); };

class FieldReader {
 public:
  // `checked`: the data was read once before with no unknown field, so names are not kept to
  // check it again.
  FieldReader(const nlohmann::json& data, LoadContext& context, std::string where, bool checked = false);

  template <class T>
  FieldReader& operator()(const char* name, T& value) {
    if (!checked_) consumed_.push_back(name);
    if (const nlohmann::json* node = Find(name)) Read(*node, value, FieldPath(where_, name));
    return *this;
  }
  template <class T, class Owner, auto Changed>
  FieldReader& operator()(const char* name, Tracked<T, Owner, Changed>& field) {
    T value = field;
    (*this)(name, value);
    field = value;
    return *this;
  }
  // Throws for a key that no operator() call named.
  void Finish() const;
  const std::string& where() const { return where_; }

 private:
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const;
  [[noreturn]] void Fail(const FieldPath& where, const std::string& what) const { Fail(where.str(), what); }

  // The node operations the templates below need, out of line so this header never parses the
  // JSON library; those taking `w` fail the load there on a wrong type.
  const nlohmann::json* Find(const char* name) const;
  size_t ListSize(const nlohmann::json& j, const FieldPath& w) const;
  static const nlohmann::json& Element(const nlohmann::json& j, size_t i);
  void ExpectObject(const nlohmann::json& j, const FieldPath& w) const;
  // False for null (no reference); otherwise the object path.
  bool ReadPath(const nlohmann::json& j, std::string& path, const FieldPath& w) const;

  void Read(const nlohmann::json& j, bool& v, const FieldPath& w) const;
  void Read(const nlohmann::json& j, int& v, const FieldPath& w) const;
  void Read(const nlohmann::json& j, int64_t& v, const FieldPath& w) const;
  void Read(const nlohmann::json& j, float& v, const FieldPath& w) const;
  void Read(const nlohmann::json& j, double& v, const FieldPath& w) const;
  void Read(const nlohmann::json& j, std::string& v, const FieldPath& w) const;
  void Read(const nlohmann::json& j, Vec2& v, const FieldPath& w) const;
  void Read(const nlohmann::json& j, Vec3& v, const FieldPath& w) const;
  void Read(const nlohmann::json& j, Quat& v, const FieldPath& w) const;
  void Read(const nlohmann::json& j, Color& v, const FieldPath& w) const;
  void Read(const nlohmann::json& j, TemplateRef& v, const FieldPath& w) const;

  template <class E>
    requires std::is_enum_v<E>
  void Read(const nlohmann::json& j, E& v, const FieldPath& w) const {
    int raw = 0;
    Read(j, raw, w);
    v = static_cast<E>(raw);
  }
  template <class T>
  void Read(const nlohmann::json& j, std::vector<T>& v, const FieldPath& w) const {
    const size_t n = ListSize(j, w);
    v.clear();
    v.resize(n);  // sized before references resolve into its elements
    for (size_t i = 0; i < n; ++i) Read(Element(j, i), v[i], FieldPath(w, i));
  }
  template <class T>
    requires HasReadFields<T>
  void Read(const nlohmann::json& j, T& v, const FieldPath& w) const {
    ExpectObject(j, w);
    FieldReader sub(j, context_, w.str(), checked_);
    v.ReadFields(sub);
    sub.Finish();
  }
  template <class T>
  void Read(const nlohmann::json& j, Ref<T>& v, const FieldPath& w) const {
    std::string path;
    if (!ReadPath(j, path, w)) {
      v = nullptr;
      return;
    }
    LoadContext* ctx = &context_;
    std::string file = context_.file;
    context_.pendingRefs.push_back([&v, path, w = w.str(), ctx, file] {
      GameObject* target = ctx->ResolvePath(path);
      if (!target) throw LoadError(file + ": " + w + ": no object at '" + path + "'");
      if constexpr (std::is_same_v<T, GameObject>) {
        v = target;
      } else {
        T* component = target->GetComponent<T>();
        if (!component) throw LoadError(file + ": " + w + ": '" + path + "' has no such component");
        v = component;
      }
    });
  }

  const nlohmann::json& data_;
  LoadContext& context_;
  std::string where_;
  bool checked_ = false;
  // The names read, for Finish: a component reads a few, each a name that outlives the reader.
  std::vector<std::string_view> consumed_;
};

}  // namespace engine
