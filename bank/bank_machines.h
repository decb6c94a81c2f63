// BankMachines: what every placeable bank machine (ATM, ticket machine) shares: its kind, its
// balance kept in the bought item's record, registration with the bank hub and the pick-up tap.
#pragma once
#include "premises/bank_furniture.h"

namespace game {

enum class MachineType { AtmMachine = 0, TicketMachine = 1 };

class BankMachines : public BankFurniture {
 public:
  static constexpr int kStartingBalance = 300;

  MachineType machineType = MachineType::AtmMachine;
  int totalBalance = kStartingBalance;

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
  void OnInteract() override;

  // Balance into the record / the record's balance back into the machine.
  void balanceSaved();
  void balanceSavedUpdate();
  // A visitor uses it: it cannot be picked up.
  virtual bool MachineInUse() const = 0;

 protected:
  const char* PlacedEventPrefix() const override { return "BnkMchnPlcd_"; }
  void RegisterPlaced() override;
  void RegisterRestored() override;
  void UnregisterForMove() override { BeforeDrop(); }
  void BeforeDrop() override;
  void OnSavedRecordRestored() override { balanceSavedUpdate(); }
  // Solid, then the second collider (the visitor's approach volume) a trigger.
  void SettleColliders() override;
  // What the machine shows for its balance, each frame.
  virtual void UpdateBalanceSigns() {}
  // The machine's own hover line: pickable while no visitor uses it.
  void HoverAsMachine();
};

}  // namespace game
