// The siren: looping, placed in the world, on only within hearing of the player.
#include "store/police_siren.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

// Starts a looping positional sound and then, frame by frame, switches its source on or off by the
// distance to the object tagged Player.
REGISTER_COMPONENT(PoliceSiren);

void PoliceSiren::ReadFields(engine::FieldReader& f) { f("maxHearingDistance", maxHearingDistance); }

void PoliceSiren::Start() {
  audioSource = gameObject()->GetComponent<engine::AudioSource>();
  if (audioSource) {
    audioSource->loop = true;
    audioSource->spatialBlend = 1;
    audioSource->minDistance = 5;
    audioSource->maxDistance = maxHearingDistance;
    audioSource->Play();
  }
  player = engine::Engine::Get().FindWithTag("Player");
}

void PoliceSiren::Update() {
  if (!player || !audioSource) return;
  const float distance = glm::length(player->transform().position() - transform()->position());
  const bool on = HeardAt(distance);
  // The source is touched only when the answer changes. With the default range of 50, HeardAt
  // still holds at 55, so the cut comes five units beyond the source's maxDistance.
  if (audioSource->enabled() != on) audioSource->SetEnabled(on);
}

}  // namespace game
