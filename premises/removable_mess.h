// RemovableMess: the mess lying about the world outside the bank (trash, dust and stains, wooden
// boards) that the player clears with the matching hand tool; one behaviour, one row of rules per kind.
#pragma once
#include <string>
#include <type_traits>

#include "engine/core/behaviour.h"
#include "premises/interactable_objects.h"
#include "premises/item_pickand_place.h"

namespace game {

class SuperStoreManager;

class RemovableMess : public InteractableObjects {
 public:
  // What one kind of mess says and needs. Null texts stand for the object's own name label.
  struct Rules {
    const char* tool;  // the held tool's object name that removes it
    const char* hoverNoTool;
    const char* hoverRightTool;
    const char* hoverOtherTool;
    const char* tapNoTool;
    const char* tapOtherTool;
    // Reported to the supermarket when the piece is the supermarket's; null when the kind never is.
    void (SuperStoreManager::*storeReport)();
  };

  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;

 protected:
  explicit RemovableMess(const Rules& rules) : rules_(rules) {}
  virtual engine::GameObject* MessObject() = 0;
  virtual ObjectRelavance MessRelation() const { return ObjectRelavance::Room; }
  // The hover label of the kinds whose texts are null.
  virtual const std::string& NameLabel() const;

 private:
  const Rules& rules_;
};

// A kind of mess on its component base; outlined only while the crosshair is on it.
template <class Base>
class MessPiece : public Base, public RemovableMess {
 public:
  void Start() override {
    if constexpr (std::is_base_of_v<ItemPickandPlace, Base>) Base::Start();
    TurnOffOutline();
  }

 protected:
  explicit MessPiece(const Rules& rules) : RemovableMess(rules) {}
  engine::GameObject* MessObject() override { return this->gameObject(); }
};

class DustBinTrash : public MessPiece<engine::Behaviour> {
 public:
  DustBinTrash();
  int roomId = 0;
  void ReadFields(engine::FieldReader& f) override;
};

class RemovableTrash : public MessPiece<engine::Behaviour> {
 public:
  RemovableTrash();
  int areaId = 0;
  ObjectRelavance relatedTo = ObjectRelavance::Room;
  void ReadFields(engine::FieldReader& f) override;

 protected:
  ObjectRelavance MessRelation() const override { return relatedTo; }
};

// Shaped like a carried item but never picked up.
class MopTrash : public MessPiece<ItemPickandPlace> {
 public:
  MopTrash();
  int roomId = 0;
  void ReadFields(engine::FieldReader& f) override;
};

class RemovableDust : public MessPiece<engine::Behaviour> {
 public:
  RemovableDust();
  int areaId = 0;
  std::string itemName;
  ObjectRelavance relatedTo = ObjectRelavance::Room;
  void ReadFields(engine::FieldReader& f) override;

 protected:
  ObjectRelavance MessRelation() const override { return relatedTo; }
};

// Shaped like a carried item but never picked up; its label is the item's name.
class HammerTrash : public MessPiece<ItemPickandPlace> {
 public:
  HammerTrash();
  int roomId = 0;
  void ReadFields(engine::FieldReader& f) override;

 protected:
  const std::string& NameLabel() const override { return itemName; }
};

class RemovableWoods : public MessPiece<engine::Behaviour> {
 public:
  RemovableWoods();
  std::string itemName;
  ObjectRelavance relatedTo = ObjectRelavance::Room;
  void ReadFields(engine::FieldReader& f) override;

 protected:
  ObjectRelavance MessRelation() const override { return relatedTo; }
  const std::string& NameLabel() const override { return itemName; }
};

}  // namespace game
