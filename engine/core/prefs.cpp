// Preferences kept as a small JSON file, handed to the background writer when changed.
#include "engine/core/prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/background_writer.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

namespace {
struct Store {
  nlohmann::json values = nlohmann::json::object();
  bool dirty = false;
};
Store& S() {
  static Store store;
  return store;
}
const nlohmann::json* Lookup(const std::string& key) {
  auto it = S().values.find(key);
  return it == S().values.end() ? nullptr : &*it;
}
void Put(const std::string& key, nlohmann::json value) {
  nlohmann::json& slot = S().values[key];
  if (slot == value) return;  // setting a value it already holds writes nothing
  slot = std::move(value);
  S().dirty = true;
}

// Preferences are a flat object of numbers and strings; a file nested deeper than this is damaged
// (writing a deeply nested value back would recurse off the stack).
constexpr int kMaxDepth = 32;

// Whether brackets outside strings nest deeper than the bound; checked before parsing.
bool NestedTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}
}  // namespace

std::string Prefs::FilePath() { return files::Join(Paths::PersistentDataPath(), "prefs.json"); }

int Prefs::GetInt(const std::string& key, int def) {
  const auto* v = Lookup(key);
  return v && v->is_number_integer() ? v->get<int>() : def;
}
void Prefs::SetInt(const std::string& key, int value) { Put(key, value); }

float Prefs::GetFloat(const std::string& key, float def) {
  const auto* v = Lookup(key);
  return v && v->is_number_float() ? v->get<float>() : def;
}
void Prefs::SetFloat(const std::string& key, float value) { Put(key, static_cast<double>(value)); }

std::string Prefs::GetString(const std::string& key, const std::string& def) {
  const auto* v = Lookup(key);
  return v && v->is_string() ? v->get<std::string>() : def;
}
void Prefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool Prefs::HasKey(const std::string& key) { return Lookup(key) != nullptr; }

void Prefs::DeleteKey(const std::string& key) {
  if (S().values.erase(key)) S().dirty = true;
}

void Prefs::DeleteAll() {
  S().values = nlohmann::json::object();
  S().dirty = true;
}

void Prefs::Load() {
  S() = Store{};
  const std::string path = FilePath();
  auto text = BackgroundWriter::Pending(path);
  if (!text) text = files::ReadAll(path);
  if (!text) return;
  const bool tooDeep = NestedTooDeep(*text);
  auto parsed = tooDeep ? nlohmann::json() : nlohmann::json::parse(*text, nullptr, false);
  if (tooDeep || parsed.is_discarded() || !parsed.is_object()) {
    log::Error("Preferences file {} is damaged; starting with defaults", path);
    files::MoveAside(path, files::FreeAsideSuffix(path, ".damaged"));
    return;
  }
  S().values = std::move(parsed);
}

void Prefs::Flush() {
  BackgroundWriter::Write(FilePath(), S().values.dump(1));
  S().dirty = false;
}

void Prefs::FlushIfDirty() {
  if (S().dirty) Flush();
}

}  // namespace engine
