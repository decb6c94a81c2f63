// BankLockerPoint: one locker of the locker room; a held briefcase tapped into it slides in and fills it.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "premises/interactable_objects.h"

namespace game {

class BankBriefCase;

class BankLockerPoint : public engine::Behaviour, public InteractableObjects {
 public:
  static constexpr const char* kOccupied = "This locker is already occupied.";
  static constexpr const char* kNoItem = "No item selected.";
  static constexpr const char* kNotBriefcase = "This item is not a briefcase.";
  static constexpr const char* kHover = "Tap to Place BriefCase";
  static constexpr float kSlideTime = 0.4f;

  engine::Ref<engine::GameObject> placementPoint;
  // The authored position in the locker row; the registry orders lockers by it.
  int lockerOrder = -1;
  int lockerIndex = -1;
  bool isTransferring = false;
  engine::Ref<engine::Collider> myCollider;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDisable() override;
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override {}

  void PlaceBriefCase(BankBriefCase* briefCase);
  void PlaceBriefCaseByEmployee(engine::GameObject* briefCase);

 private:
  engine::Routine PlaceBriefCaseRoutine(engine::Ref<BankBriefCase> briefCase);
  void FinishSlide(BankBriefCase* briefCase, bool save);
  // Filled by the registry's account (an unregistered locker counts as filled).
  bool IsFilled() const;
  engine::Ref<BankBriefCase> sliding_;
};

}  // namespace game
