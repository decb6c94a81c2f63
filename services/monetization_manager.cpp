// MonetizationManager: the respawn countdown runs on game time, so a paused game keeps the boards away.
#include "services/monetization_manager.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/singleton.h"
#include "engine/graphics/outline.h"

namespace game {
REGISTER_COMPONENT(MonetizationManager);

MonetizationManager* MonetizationManager::instance = nullptr;

namespace {
constexpr float kShortRespawn = 15;
constexpr int kRentalsBeforeLongCooldown = 3;

void SetOutline(engine::GameObject* board, bool on) {
  if (auto* outline = board->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}
}  // namespace

void MonetizationManager::ReadFields(engine::FieldReader& f) {
  f("hoverboardlist", hoverboardlist)("reSpawnTimerVehicle", reSpawnTimerVehicle);
}

void MonetizationManager::Awake() { engine::TakeNewestInstance(instance, this); }

void MonetizationManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void MonetizationManager::Update() {
  if (!startResponeVehicleTimer) return;
  reSpawnTimerVehicle -= engine::GameTime().deltaTime();
  if (reSpawnTimerVehicle > 0) return;
  startResponeVehicleTimer = false;
  reSpawnTimerVehicle = reSpawnTimerVehicleInitial;
  if (totalHoverBoardsAdsWatched > 2) totalHoverBoardsAdsWatched = 0;
  EnableAllVehicle();
}

void MonetizationManager::DisableAllVehicle() {
  for (auto& board : hoverboardlist)
    if (board) board->SetActive(false);
}

void MonetizationManager::StartResponeTimer() {
  reSpawnTimerVehicle =
      totalHoverBoardsAdsWatched >= kRentalsBeforeLongCooldown ? reSpawnTimerVehicleInitial : kShortRespawn;
  startResponeVehicleTimer = true;
}

void MonetizationManager::EnableAllVehicle() {
  for (auto& board : hoverboardlist) {
    if (!board) continue;
    board->SetActive(true);
    SetOutline(board, true);
    if (auto* animator = board->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  }
  EnableOutLine();
}

void MonetizationManager::EnableOutLine() {
  for (auto& board : hoverboardlist)
    if (board) SetOutline(board, true);
}

void MonetizationManager::InitilizeMonetizationManager() { reSpawnTimerVehicleInitial = reSpawnTimerVehicle; }

}  // namespace game
