// Moneyboxes: a reward box dropped by the delivery drone: it lands, spins and glows, and opens
// after its rewarded videos, paying its cash a second later.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "premises/interactable_objects.h"

namespace engine {
class Animator;
class TextMesh;
struct Collision;
}

namespace game {

class Moneyboxes : public engine::Behaviour, public InteractableObjects {
 public:
  static constexpr float kPayoutDelay = 1;

  std::string boxName;
  int cashReward = 0;
  int requiredRVToUnlocked = 1;
  int totalRVWatched = 0;
  engine::Ref<engine::TextMesh> totalAdsText;  // the videos still needed
  engine::Ref<engine::Animator> animator;      // the lid's, found at start
  engine::Ref<engine::GameObject> lid;
  engine::Ref<engine::GameObject> canvas;  // the floating label
  engine::Ref<engine::GameObject> dropEffect, glowEffect;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;

  void OnSuccessRV();
  void OnFailureRV() {}
  bool IsLanded() const { return landed_; }
  bool IsOpened() const { return totalRVWatched >= requiredRVToUnlocked; }

 private:
  void OpenMoneyBoxPanel();
  void Open();
  void PayOut();
  void UpdateLabel();
  bool landed_ = false;
};

}  // namespace game
