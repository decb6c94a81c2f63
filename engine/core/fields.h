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
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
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

template <class T>
concept HasReadFields = requires(T& t, FieldReader& r) { t.ReadFields(r); };

class FieldReader {
 public:
  FieldReader(const nlohmann::json& data, LoadContext& context, std::string where);

  template <class T>
  FieldReader& operator()(const char* name, T& value) {
    consumed_.insert(name);
    auto it = data_.find(name);
    if (it != data_.end()) Read(*it, value, where_ + "." + name);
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

  void Read(const nlohmann::json& j, bool& v, const std::string& w) const;
  void Read(const nlohmann::json& j, int& v, const std::string& w) const;
  void Read(const nlohmann::json& j, int64_t& v, const std::string& w) const;
  void Read(const nlohmann::json& j, float& v, const std::string& w) const;
  void Read(const nlohmann::json& j, double& v, const std::string& w) const;
  void Read(const nlohmann::json& j, std::string& v, const std::string& w) const;
  void Read(const nlohmann::json& j, Vec2& v, const std::string& w) const;
  void Read(const nlohmann::json& j, Vec3& v, const std::string& w) const;
  void Read(const nlohmann::json& j, Quat& v, const std::string& w) const;
  void Read(const nlohmann::json& j, Color& v, const std::string& w) const;
  void Read(const nlohmann::json& j, TemplateRef& v, const std::string& w) const;

  template <class E>
    requires std::is_enum_v<E>
  void Read(const nlohmann::json& j, E& v, const std::string& w) const {
    int raw = 0;
    Read(j, raw, w);
    v = static_cast<E>(raw);
  }
  template <class T>
  void Read(const nlohmann::json& j, std::vector<T>& v, const std::string& w) const {
    if (!j.is_array()) Fail(w, "expected a list");
    v.clear();
    v.resize(j.size());  // sized before references resolve into its elements
    for (size_t i = 0; i < j.size(); ++i) Read(j[i], v[i], w + "[" + std::to_string(i) + "]");
  }
  template <class T>
    requires HasReadFields<T>
  void Read(const nlohmann::json& j, T& v, const std::string& w) const {
    if (!j.is_object()) Fail(w, "expected an object");
    FieldReader sub(j, context_, w);
    v.ReadFields(sub);
    sub.Finish();
  }
  template <class T>
  void Read(const nlohmann::json& j, Ref<T>& v, const std::string& w) const {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) Fail(w, "expected an object path");
    std::string path = j.get<std::string>();
    LoadContext* ctx = &context_;
    std::string file = context_.file;
    context_.pendingRefs.push_back([&v, path, w, ctx, file] {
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
  std::set<std::string, std::less<>> consumed_;
};

}  // namespace engine
