// PlayerInteraction: the crosshair's hover ray and tap dispatch, the three placement rays of free
// placement, and the dust burst of the cleaning tools. It sits on the view object.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/graphics/particle_system.h"
#include "premises/interactable_objects.h"
#include "premises/placement_ray_hit_data.h"

namespace game {

class PlayerInteraction : public engine::Behaviour {
 public:
  static PlayerInteraction* instance;
  static constexpr float kPlacementRayLength = 7;
  static constexpr float kPlacementRayTilt = 30;  // degrees about the world X axis
  // A tap on something interactable farther than the reach but within this says to walk up to it.
  static constexpr float kOutOfReachHintDistance = 30;
  static constexpr const char* kOutOfReachMessage = "Move Closer!";

  float envInteractionDistance = 3;
  float toolDistance = 0;
  uint32_t interactingLayer = 0xFFFFFFFFu;
  uint32_t placingLayer = 0xFFFFFFFFu;
  engine::Ref<engine::ParticleSystem> dustParticle;
  bool gameStarted = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void StartGame(bool start) { gameStarted = start; }
  void InteractWithEnv();
  void OnInteract();
  std::vector<PlacementRayHitData> GetItemPlacementColliders() const;
  std::optional<PlacementRayHitData> Raycast(engine::Vec3 direction) const;
  bool isAlreadyIntreact() const { return currentInteractingObj() != nullptr; }
  void SetToolDistance(float val) { toolDistance = val; }
  void MoveDustParticle(engine::GameObject* obj);

  // The hovered object, null when none (or when it has been destroyed).
  InteractableObjects* currentInteractingObj() const;
  // Makes `target` the hovered one, as if the crosshair rested on it (the script runner's taps).
  void SetCurrentInteractingObj(InteractableObjects* target);

 private:
  static InteractableObjects* InteractableOf(engine::GameObject* object);
  void LeaveHovered();
  void HideHoverLabel();
  bool ShouldThrowHeldItem() const;
  // The message line's hint when the crosshair rests on an interactable beyond the reach.
  void HintWhenOutOfReach() const;

  engine::Ref<engine::Behaviour> currentInteractingObj_;
};

}  // namespace game
