// The ads facade's creation rule and interstitial gate.
#include "services/ads_mediation_manager.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/singleton.h"

namespace game {

AdsMediationManager* AdsMediationManager::instance = nullptr;
REGISTER_COMPONENT(AdsMediationManager);

void AdsMediationManager::ReadFields(engine::FieldReader& f) { f("interstitialAdDelay", interstitialAdDelay); }

void AdsMediationManager::Awake() {
  if (!engine::KeepFirstInstance(instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
  interAdDelayTimer = interstitialAdDelay;
}

void AdsMediationManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

// Scaled time: the gate does not run down while the game is paused.
void AdsMediationManager::Update() { interAdDelayTimer -= engine::GameTime().deltaTime(); }

void AdsMediationManager::ShowInterstitial() {
  if (interAdDelayTimer > 0) return;
  interAdDelayTimer = interstitialAdDelay;
  if (interstitialLoaded) ++interstitialsShown;
}

}  // namespace game
