// AudioListener: the ears of the scene, usually on the camera; 3D sounds are heard from here.
#pragma once
#include "engine/core/behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  // Master volume of everything heard, 0 to 1.
  static inline float volume = 1;

  // The enabled listener (the first found), or nullptr.
  static AudioListener* main();
};

}  // namespace engine
