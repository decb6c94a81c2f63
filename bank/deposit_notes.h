// DepositNotes: a counter's deposit stack, flown to the desk, through the counting machine and into
// a tray slot, where a copy of it stays.
#pragma once
#include <tuple>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"

namespace game {

class DepositNotes : public engine::Behaviour {
 public:
  static engine::Vec3 DeskScale() { return {40, 40, 40}; }
  static engine::Vec3 InletScale() { return {60, 60, 60}; }
  static engine::Vec3 CountScale() { return {60, 10, 60}; }
  static constexpr float kGrownHeight = 120;
  static constexpr float kGrowTime = 1.5f;
  static constexpr float kInletWait = 1;
  static constexpr float kHiddenWait = 0.1f;
  static constexpr float kPopTime = 0.2f;
  static constexpr float kPopHeight = 0.3f;
  static constexpr float kHideAt = 0.9f;
  static constexpr float kSlotRest = 1;

  engine::Ref<engine::GameObject> spawnPoint;
  engine::Ref<engine::GameObject> targetPoint;
  engine::Ref<engine::GameObject> countingMachinePoint;
  engine::Ref<engine::GameObject> countPoint;
  engine::Ref<engine::GameObject> drawerPoint;
  float moveSpeed = 2;
  bool hasInteracted = false;
  bool towardMachine = false;
  bool isTouch = false;
  bool countingDone = false;
  engine::RoutineHandle breathingCoroutine;
  engine::Vec3 originalScale{1, 1, 1};
  engine::Ref<engine::MeshRenderer> meshRenderer;
  bool stopCounting = false;
  engine::Ref<engine::TextMesh> CountingMachineTxt;
  engine::TemplateRef noteCopyPrefab;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDisable() override;

  void OnInteract(int counterId);
  void MoveNoteAgainToTarget();
  void towardMoneyBox(engine::Transform* slotPoint);
  std::tuple<engine::Transform*, engine::Transform*, engine::Transform*> countingMachinePoints() const;
  engine::Transform* drawerPoints() const;
  void onPressRej();
  void OnLeaveCounter();

  // Whether the stack is on its way into a tray slot (the slot is reserved for it).
  bool IsMovingToTray() const { return static_cast<bool>(trayTarget_); }
  bool IsMovingToSlot(const engine::GameObject* slotPoint) const { return slotPoint && trayTarget_.get() == slotPoint; }

 private:
  engine::Routine MoveAndFlipToTarget();
  engine::Routine BreathingEffect();
  engine::Routine MoveAndFlipToMachinePoint();
  engine::Routine ScaleYFrom10To120(float duration);
  engine::Routine MoveAndFlipToMoneyBoxPoint(engine::Ref<engine::GameObject> slotPoint);
  void Reset();
  // Leaves the copy in the reserved slot (at once when the flight into the tray is cut short).
  void LandInTray(bool save);
  // End of a deposit: back to the spawn point, renderers on, hidden, confirm button hidden.
  void GoBackHidden();
  void SetRenderers(bool on);
  engine::Ref<engine::GameObject> trayTarget_;
  bool renderersHidden_ = false;
  // Grown at the count point and not yet sent into a tray.
  bool counted_ = false;
};

}  // namespace game
