// BankFurniture: what the bank's bought furniture shares (chair groups, counter furniture,
// machines, decorations): setting down in the bank, storage room or trolley, the first set-down
// reward, dropping from the carry pose, the three-frame collider settling and the rebuild from
// the save. Members differ only through the hooks below.
#pragma once
#include <string>

#include "premises/placable_item.h"

namespace game {

class BankFurniture : public PlacableItem {
 public:
  static constexpr const char* kTutorialArea = "Bank_Item";

  void OnPlaceItemDynamically() override;
  void ThrowPickedObjects() override;
  void OnSpawnSavedItem() override;

  // "<category name>_<sub-category id>_<item id>", from the saving record when there is one.
  std::string TutorialIds() const;
  // "<category id>_<sub-category id>_<item id>", the same way.
  std::string NumericIds() const;
  // Saved (isPlacedRight) as standing placed in the bank.
  bool IsPlacedRight() const { return itemsSavingProps && itemsSavingProps->isPlacedRight; }

 protected:
  // The analytics event's prefix for a first set-down in the bank.
  virtual const char* PlacedEventPrefix() const { return "BnkChairPlcd_"; }
  virtual bool HasPlacementTutorial() const { return true; }
  // Set down in the bank for the first time / rebuilt from the save as standing in the bank.
  virtual void RegisterPlaced() {}
  virtual void RegisterRestored() {}
  // Before anything else of a drop.
  virtual void BeforeDrop() {}
  // Right after the saved pose is taken on a rebuild (or would have been).
  virtual void OnSavedRecordRestored() {}
  // Three frames after a set-down or rebuild: what the colliders end as.
  virtual void SettleColliders();

  // Picks the item up again to move it: free-placed items start free placement with the record's
  // set-down flags cleared; others go into the hand. Then it is the held item.
  void PickUpToMove();
  // The tutorial step of a pick ("B1_" sub-task of the item's "B1Place_" task).
  void ReportPickTutorial() const;
  // The hover line and button of a pickable item; the outline when asked.
  void ShowPickHover(bool outline);
  void ShowInUseHover();
  bool RidingTrolley() const;
  // Hover and tap of chair groups and counter furniture: pickable while not placed in the bank,
  // or placed but with no seat taken and no visitor in the bank; else "Chair In Use".
  void HoverAsSeating(bool groupInUse);
  void InteractAsSeating(bool groupInUse);
  // Leaves the bank hub's registry before a placed item is moved.
  virtual void UnregisterForMove() {}

 private:
  engine::Routine ResetRackBaseCollider();
  void ReportPlacementTutorial() const;
};

}  // namespace game
