// SerializationManager: saves and loads the game's records by key, one file each in the data folder.
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"

namespace game {

namespace save_detail {

template <class T>
concept Record = requires(T& t) {
  { T::kClassName } -> std::convertible_to<const char*>;
};

struct Writer;
struct Reader;

template <class T>
nlohmann::json ToJson(const T& value);
template <class T>
bool FromJson(const nlohmann::json& j, T& value);

struct Writer {
  nlohmann::json& out;
  template <class T>
  void operator()(const char* name, const T& value) {
    out[name] = ToJson(value);
  }
};

struct Reader {
  const nlohmann::json& in;
  bool ok = true;
  template <class T>
  void operator()(const char* name, T& value) {
    auto it = in.find(name);
    if (it != in.end() && !FromJson(*it, value)) ok = false;
  }
};

template <class T>
nlohmann::json ToJson(const T& value) {
  if constexpr (Record<T>) {
    nlohmann::json j = nlohmann::json::object();
    j["$class"] = T::kClassName;
    Writer w{j};
    const_cast<T&>(value).Describe(w);
    return j;
  } else if constexpr (std::is_same_v<T, engine::Vec3>) {
    return {{"x", value.x}, {"y", value.y}, {"z", value.z}};
  } else if constexpr (std::is_same_v<T, engine::Quat>) {
    return {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}};
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int32_t>(value);
  } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& e : value) j.push_back(ToJson(static_cast<typename T::value_type>(e)));
    return j;
  } else {
    return value;
  }
}

template <class T>
bool FromJson(const nlohmann::json& j, T& value) {
  if constexpr (Record<T>) {
    if (!j.is_object() || j.value("$class", std::string()) != T::kClassName) return false;
    Reader r{j};
    value.Describe(r);
    return r.ok;
  } else if constexpr (std::is_same_v<T, engine::Vec3>) {
    if (!j.is_object()) return false;
    value = {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
    return true;
  } else if constexpr (std::is_same_v<T, engine::Quat>) {
    if (!j.is_object()) return false;
    value = engine::Quat(j.value("w", 1.0f), j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f));
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    if (!j.is_number_integer()) return false;
    value = static_cast<T>(j.get<int32_t>());
    return true;
  } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
    if (!j.is_array()) return false;
    value.clear();
    for (const auto& e : j) {
      typename T::value_type item{};
      if (!FromJson(e, item)) return false;
      value.push_back(item);
    }
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    value = j.get<bool>();
    return true;
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (!j.is_number()) return false;
    value = j.get<T>();
    return true;
  } else {
    if (!j.is_string()) return false;
    value = j.get<std::string>();
    return true;
  }
}

bool WriteRecord(const std::string& path, const nlohmann::json& record);
std::optional<nlohmann::json> ReadRecord(const std::string& path);
void LogLoadFailure();

}  // namespace save_detail

class SerializationManager {
 public:
  static std::string projectName;  // "/Larkfield"

  template <class T>
  static bool Save(const T& saveData, const std::string& _fileName) {
    return save_detail::WriteRecord(CurrentPath(_fileName), save_detail::ToJson(saveData));
  }
  // The record in the current save folder.
  template <class T>
  static std::optional<T> LoadFile(const std::string& _fileName) {
    return LoadFrom<T>(CurrentPath(_fileName));
  }
  // The record of an older version, directly in the data folder.
  template <class T>
  static std::optional<T> Load(const std::string& _fileName) {
    return LoadFrom<T>(LegacyPath(_fileName));
  }
  static void DeleteFile(const std::string& _fileName);
  static bool IsFileSaved(const std::string& _fileName);
  // The "Localization" key stores a plain string record.
  static bool SaveString(const std::string& text, const std::string& _fileName);

  static std::string CurrentPath(const std::string& fileName);
  static std::string LegacyPath(const std::string& fileName);

 private:
  template <class T>
  static std::optional<T> LoadFrom(const std::string& path) {
    auto json = save_detail::ReadRecord(path);
    if (!json) return std::nullopt;
    T value{};
    if (!save_detail::FromJson(*json, value)) {
      save_detail::LogLoadFailure();
      return std::nullopt;
    }
    return value;
  }
};

}  // namespace game
