// PlayerVechicle (player vehicle): a rideable vehicle in the world (the trolley, the hoverboard): its hover label or
// rewarded offer, the mount on tap, and the unlock count of watched videos.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "premises/interactable_objects.h"

namespace engine {
class Text;
}

namespace game {

class PlayerVechicle : public engine::Behaviour, public InteractableObjects {
 public:
  enum class VechicleType { Walk = 0, HoverBoard = 1, GolfCart = 2, Scooter = 3, Trolly = 4 };

  VechicleType vechicleType = VechicleType::Walk;
  std::string vehicleName;
  float vehicleSpeed = 4.5f;
  float acquireTime = 0;  // game days of a timed ride
  int spawnedIndex = 0;
  int requiredRVToUnlocked = 0;
  int totalRVWatched = 0;
  engine::Ref<engine::GameObject> itemsContainer;
  engine::Ref<engine::GameObject> itemsThrowPoint;
  engine::Ref<engine::Text> totalAdsText;
  std::string icon;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;

  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;

  void OnSuccessRV();
  void OnFailureRV();
  void updateUI();
  void EnableOutline();
  void EnableContainerItemColliders(bool enable);

  bool IsUnlocked() const { return totalRVWatched >= requiredRVToUnlocked; }

 private:
  void AskForOffer();
};

}  // namespace game
