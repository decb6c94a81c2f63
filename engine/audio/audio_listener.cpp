// AudioListener registration and lookup.
#include "engine/audio/audio_listener.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"

namespace engine {

REGISTER_COMPONENT(AudioListener);

AudioListener* AudioListener::main() { return Engine::Get().FindObjectOfType<AudioListener>(); }

}  // namespace engine
