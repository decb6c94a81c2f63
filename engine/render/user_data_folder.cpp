// The per-user data folder through SDL, which knows each platform's place for it (the XDG data
// folder on Linux, the application's internal storage on Android).
#include "engine/render/user_data_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "engine/core/log.h"

namespace engine {

namespace {
// XDG_DATA_HOME counts only as an absolute path: the base-directory rule treats an empty or
// relative value as unset, where SDL would take "" as given and save under /Larkfield/Larkfield.
// Hidden from SDL for the one call, then put back for whoever else reads it.
class UnusableXdgDataHomeHidden {
 public:
  UnusableXdgDataHomeHidden() {
    const char* value = std::getenv("XDG_DATA_HOME");
    if (!value || value[0] == '/') return;
    saved_ = value;
    if (!saved_->empty()) log::Warning("XDG_DATA_HOME ({}) is not an absolute path; it is ignored", *saved_);
    unsetenv("XDG_DATA_HOME");
  }
  ~UnusableXdgDataHomeHidden() {
    if (saved_) setenv("XDG_DATA_HOME", saved_->c_str(), 1);
  }
  UnusableXdgDataHomeHidden(const UnusableXdgDataHomeHidden&) = delete;
  UnusableXdgDataHomeHidden& operator=(const UnusableXdgDataHomeHidden&) = delete;

 private:
  std::optional<std::string> saved_;
};
}  // namespace

std::string UserDataFolder() {
  char* path = nullptr;
  {
    UnusableXdgDataHomeHidden hidden;
    path = SDL_GetPrefPath("Larkfield", "Larkfield");
  }
  if (!path) {
    log::Error("The platform gives no per-user data folder: {}", SDL_GetError());
    return {};
  }
  std::string folder = path;
  SDL_free(path);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace engine
