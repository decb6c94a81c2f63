// Texture loading with stb_image (RGBA, mipmapped, repeating for tiled materials). Rows stay
// top first as pictures store them; the shaders and the UI flip v instead.
#include "engine/render/textures.h"

#include <stb_image.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

namespace {
// Decodes picture files into GL textures on first request and caches them by path, so a later
// request for the same path is a map lookup and does not read the file again. A path that fails to
// load is cached as well, as a 1x1 white texture of its own. Loading and destruction both make GL
// calls, so the GL context must be current for them.
Textures::Texture Upload(const unsigned char* rgba, int width, int height) {
  Textures::Texture t{0, width, height};
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}
}  // namespace

Textures::~Textures() {
  for (auto& [path, t] : textures_) glDeleteTextures(1, &t.id);
}

const Textures::Texture& Textures::white() { return Get(""); }

const Textures::Texture& Textures::Get(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  static const unsigned char kWhite[4] = {255, 255, 255, 255};
  Texture t;
  int w = 0, h = 0, channels = 0;
  auto bytes = path.empty() ? std::nullopt : files::ReadAll(files::Join(Paths::ReadOnlyDataPath(), path));
  // The final 4 makes stb_image expand any channel layout to RGBA, the format Upload passes to GL;
  // `channels` just receives the file's own count.
  unsigned char* pixels = bytes ? stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                                        static_cast<int>(bytes->size()), &w, &h, &channels, 4)
                                : nullptr;
  if (pixels) {
    t = Upload(pixels, w, h);
    stbi_image_free(pixels);
  } else {
    if (!path.empty()) log::Warning("Picture '{}' cannot be loaded; drawing it plain", path);
    t = Upload(kWhite, 1, 1);
  }
  // Map nodes stay put when others are inserted, so references handed out earlier remain valid
  // while more pictures load.
  return textures_.emplace(path, t).first->second;
}

}  // namespace engine
