// CardMachine: a counter's ID scanner: its beam, its wear and breakage, the hammer repair and its
// entry in the vault record.
#pragma once
#include <string>
#include <vector>

#include "bank/bank_counter_type.h"
#include "bank/bank_locker_manager.h"
#include "bank/vault_records.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "premises/interactable_objects.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CardMachine : public engine::Behaviour, public InteractableObjects {
 public:
  static constexpr const char* kHammerName = "Hammer";
  static constexpr const char* kSelectHammer = "Select Hammer From Tools!";

  std::string machineID = "CardMachine_01";
  engine::Ref<engine::GameObject> Ray;
  engine::Ref<engine::GameObject> smokeEffect;
  bool machineDamaged = false;
  int maxTabOnmachine = 5;
  int TotalServingCapacity = 50;  // below 1 counts as 1
  bool isBeingRepairedByTech = false;
  int hammerCount = 0;
  int totalCustomerServed = 0;  // not saved
  bool damageEventSent = false;
  engine::Ref<engine::GameObject> fixingPoint;
  BankCounterType mechineRelatedTo = BankCounterType::None;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Every live scanner, in the order they joined the scene.
  static const std::vector<engine::Ref<CardMachine>>& All();

  void SetRay(bool show);
  // One use; a billing counter's scanner never wears.
  void customerServed();
  // Breaks the scanner now: smoke, broken model, vault saved at once.
  void changeMachineStatus();
  // A technician's repair: the scanner whole again with its counts and event flag reset.
  void RepairByTechnician();

  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override {}

  void SaveMachineState(BankLockerManager::LockerSavableData& record) const;
  void LoadMachineState(const BankLockerManager::LockerSavableData& record);
  // Saves the vault record with every scanner's flag, at once.
  static void SaveAllScanners();
  // Writes every scanner's flag into the record (entries of scanners not in the scene stay).
  static void WriteAllScanners(BankLockerManager::LockerSavableData& record);
  // Gives every scanner its saved flag.
  static void LoadAllScanners(const BankLockerManager::LockerSavableData& record);

  int EffectiveCapacity() const { return TotalServingCapacity < 1 ? 1 : TotalServingCapacity; }

 private:
  void ShowBroken(bool broken);
  void Repaired();
  // The technicians' list of broken scanners.
  void AddToBrokenScanners();
  void RemoveFromBrokenScanners();
};

}  // namespace game
