// BoxManager: delivers a paid order as one box per unit at the delivery point, the first at once
// and each further one a fixed interval later, and opens the box the player holds.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/item_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "premises/purchased_items_data.h"

namespace game {

// One line of a paid cart.
struct BoxDataToSpawn {
  ItemData item;
  int count = 0;
};

class BoxManager : public engine::Behaviour {
 public:
  // One queued order line: a record per box, in delivery order.
  struct SpawnItemData {
    int itemCount = 0;
    ItemData item;
    std::vector<SharedItemSavingProps> savingProps;
  };

  static BoxManager* instance;
  // Where boxes land when the scene names no delivery point: the hall outside the office door.
  static constexpr const char* kDeliveryPointName = "BoxDeliveryPoint";
  static constexpr engine::Vec3 kFallbackDeliveryPosition{-12, 0, -6};
  static constexpr const char* kDeliveredMessage = "Box Delivered Outside Office";

  engine::Ref<engine::GameObject> spawnPoint;  // authored
  float spawnInterval = 300;
  std::shared_ptr<engine::AudioClip> boxDeliverSound;
  bool isSpawningBoxes = false;
  std::deque<SpawnItemData> boxQueue;
  std::vector<engine::Ref<engine::GameObject>> spawnedBoxes;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Records every unit as a box on the bought-items list at once and queues the order.
  void StartSpawnBoxes(const std::vector<BoxDataToSpawn>& order);
  engine::Routine SpawnBoxesRoutine();
  engine::GameObject* SpawnBox(const ItemData& item, const SharedItemSavingProps& record);
  void OnAddBox(engine::GameObject* box);
  void OnRemoveBox(engine::GameObject* box);
  // The held-box panel's open-box button.
  void OnPressOpenBoxPickedPanel();
  // Tutorial target: ids are a category name, a sub-category and an optional item id.
  engine::GameObject* GetBoxById(const std::vector<std::string>& ids, bool outline);
  // Game seconds until the next box of a paid order lands, or a negative number when none is due.
  double SecondsToNextBox() const;

 private:
  void ResolveSpawnPoint();

  double nextBoxAt_ = 0;    // game time the running wait ends
  int boxesLeftInLine_ = 0;  // boxes of the line being delivered still to come
};

}  // namespace game
