// ItemPickandPlace (item pick and place): base of everything the player carries and places — the
// carry states and their transitions, the hand pose, free placement of a ghost, throwing, slot
// placement and the one-time XP for placing a bought item.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/graphics/material.h"
#include "core/item_data.h"
#include "engine/physics/collider.h"
#include "premises/placement_ray_hit_data.h"
#include "premises/purchased_items_data.h"

namespace game {

enum class ObjectRelavance { SuperStore = 0, Room = 1, Reception = 2, Pool = 3, StorageRoom = 4, Bank = 5 };

class ItemPickandPlace : public engine::Behaviour {
 public:
  enum class ItemState { picking = 0, placing = 1, throwing = 2, ready = 3 };
  enum class ObjectRotationAxis { X = 0, Y = 1, Z = 2 };

  static constexpr float kRotationStep = 45;
  static constexpr const char* kAreaTriggerTag = "AreaTrigger";
  static constexpr const char* kOccupiedMessage = "Selected Place Is Occupied";
  // Anything lying lower than this has fallen out of the world and is brought back.
  static constexpr float kBelowWorldY = -20;
  static constexpr const char* kItemSpawnPointName = "ItemSpawnPoint";
  // How far short of the first surface on the eye's line a carried or thrown item is kept.
  static constexpr float kSurfaceClearance = 0.3f;
  // Where fallen items return while the scene has no spawn point object: above the hall's floor.
  static engine::Vec3 FallbackSpawnPoint() { return {0, 1, -4}; }

  CategoryName mainCat = CategoryName::Products;
  int SubCatId = 0;
  int itemId = 0;
  std::string itemName;
  int placedRoomIndex = -1;
  int indexInRoomList = -1;
  std::vector<engine::Ref<engine::GameObject>> indicator;
  int currentIndicator = 0;
  engine::Vec3 pickedPosition{0, 0, 0};
  engine::Vec3 pickedAngle{0, 0, 0};
  float camChildScale = 1;
  float throwForceMul = 1;
  float normalScale = 1;
  engine::Vec3 targetPosition{0, 0, 0};
  engine::Quat targetRotation{0, 0, 0, 0};
  engine::Vec3 targetScale{0, 0, 0};
  std::shared_ptr<engine::AudioClip> itemPickSound;
  std::shared_ptr<engine::AudioClip> itemThrowSound;
  // The item's saved record, shared with the bought-items list.
  SharedItemSavingProps itemsSavingProps;
  bool canPlaceDynamically = false;
  ObjectRelavance objectRelatedTo = ObjectRelavance::Room;
  ObjectRotationAxis rotationAxis = ObjectRotationAxis::Y;
  float initialplayerDistance = 4;
  std::vector<std::string> validTags;
  std::vector<std::string> placableTags;
  std::vector<std::string> ignoredTags;
  bool isObjectInteracting = false;
  int areaId = 0;
  int defaultLayer = 0;
  bool saveInitialParent = true;
  float currentRotation = 0;
  engine::Quat objectRotation{1, 0, 0, 0};
  std::vector<engine::Material> defaultMaterials;
  std::vector<engine::Material> invalidPlacerMaterials;
  bool canPlaceObject = false;
  std::vector<engine::Ref<engine::Collider>> invalidTriggeredColliders;
  std::vector<engine::Ref<engine::Collider>> placableTriggerColliders;
  std::vector<engine::Ref<engine::Collider>> areaTriggers;
  engine::Ref<engine::GameObject> defaultParent;
  float lerpTransition = 0;
  ItemState itemCondition = ItemState::ready;
  std::function<void()> onCompleteLerpAction;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // Overridable steps of the item kinds.
  virtual void OnSpawnItem() {}
  virtual void PlaceItem();
  virtual void PlaceItem(engine::GameObject*) {}
  virtual void ThrowPickedObjects();
  virtual void UpdateItemSavingData(SharedItemSavingProps prop) { itemsSavingProps = std::move(prop); }
  // The record joins the bought-items list at a default pose near the items' spawn point.
  virtual void AddItemToSavingList();
  // A fresh record for a catalog item just bought or unpacked, shared with the saved list.
  void RecordNewPurchase(const ItemData& item);
  virtual void RemoveItemFromSavingList();
  virtual void OnPlaceItemDynamically();
  virtual void UpdateItemVisibility(bool canBePlaced);

  void SetObjectToCam();
  // Under the hand anchor in the hand pose at once (no transition), colliders off, kinematic:
  // where a bought item arrives and where a ghost goes back to before it is thrown.
  void PutInHandPoseAtOnce();
  void OnStartItemPlacement();
  void OnEndPlacement();
  void RepositionObject(const std::vector<PlacementRayHitData>& hits);
  void UpdateItemRotation(int direction);
  void UpdatePreviewObjectRotation();
  void HandleObjectPlacement();
  engine::Routine StartThrowRoutine(bool enableChildColliders);
  void ResetDynamicItemColliders(bool isPlacedRight, bool enableChildColliders);
  void SetDefaultValues();
  void OnItemRightPlaced(engine::Transform* placingIndicaterRef);
  void RewardXps(int val);
  void UpdateItemSavingPosition();
  void SetIndexes(int roomIndex, int indicaterIndex);
  void SetOutSideRoomIndex(int indicaterIndex) { indexInRoomList = indicaterIndex; }

 protected:
  static bool HasTag(const std::vector<std::string>& tags, const engine::Collider* c);
  void SetOwnColliders(bool enabled, bool trigger);
  void SetChildBoxColliders(bool enabled);
  void SetChildColliders(bool enabled);
  void SetMaterials(const std::vector<engine::Material>& materials);
  engine::Rigidbody* Body(bool createIfMissing);
  // The last area volume the item is inside, or none.
  const engine::Collider* LastAreaTrigger() const;

 private:
  bool TracksTriggers() const { return canPlaceDynamically || isObjectInteracting; }
  // Under the hand anchor keeping the world pose; child box colliders and own colliders off, kinematic.
  void AttachToHand();
  std::vector<engine::Collider*> OwnColliders() const;
  // indicator[currentIndicator], null when out of range or empty.
  engine::GameObject* Slot() const;
  void AddThrowForce(engine::Rigidbody& body);
  void FinishTransition();
  void StepLocalTransition(float dt);
  void StepWorldTransition(float dt);
  void StepThrowTransition(float dt);
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
  void SavePose();
  bool IsInHand() const;
  // The transform's change stamp when the fall below the world was last looked for.
  uint64_t fallCheckedStamp_ = 0;
  // Moves the item back along the eye's line to just short of the first surface in the way.
  void PullInFrontOfSurfaces();
  void KeepHandPoseOutOfWalls();
  void ReturnToSpawnPoint();
};

}  // namespace game
