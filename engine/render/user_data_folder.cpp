// The per-user data folder through SDL, which knows each platform's place for it (the XDG data
// folder on Linux, the application's internal storage on Android).
#include "engine/render/user_data_folder.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

std::string UserDataFolder() {
  char* path = SDL_GetPrefPath("Larkfield", "Larkfield");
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
