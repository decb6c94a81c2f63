// Textures: pictures under assets/ loaded once into GL textures (a white texel stands in for a
// missing or unreadable one, logged once).
#pragma once
#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/render/gl.h"

namespace engine {

class Textures {
 public:
  struct Texture {
    GLuint id = 0;
    int width = 1, height = 1;
  };

  Textures() = default;
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  // Path under the read-only data folder; empty: the white texel.
  const Texture& Get(const std::string& path);
  const Texture& white();

 private:
  std::map<std::string, Texture, std::less<>> textures_;
};

}  // namespace engine
