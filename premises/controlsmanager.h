// Controlsmanager: the player rig's control hub — which controls are on, the walking speed and its
// overrides, the look sensitivity, the tool animations and the colliders the body passes through.
#pragma once
#include <string>

#include "engine/character/kinematic_character_motor.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/joystick.h"
#include "engine/input/touch_pad.h"
#include "engine/physics/box_collider.h"
#include "premises/charactercontroller.h"

namespace engine {
// Declares the hub through which other code switches the player's controls, speed, position and
// tool animations. It holds references to the rig's parts, with the walking speed and animator
// looked up in Awake rather than read from fields.
class Animator;
}

namespace game {

class PlayervehicleInteraction;
class PlayerWeaponsInteraction;

class Controlsmanager : public engine::Behaviour {
 public:
  // Taken in Awake and given up in OnDestroy, so it can be null and callers must check it.
  static Controlsmanager* instance;

  engine::Ref<engine::KinematicCharacterMotor> kinematicCharacterMotor;
  engine::Ref<engine::TouchPad> touchpad;
  engine::Ref<Charactercontroller> charactercontroller;
  engine::Ref<engine::Joystick> joystick;
  // StopPlayer applies this; at the default of 1 the body slows down but can still move.
  float characterStoppingSpeed = 1;
  // Copied from the controller in Awake; stays 0 when there is none.
  float characterMoveSpeed = 0;
  engine::Ref<engine::GameObject> crosshair;
  engine::Ref<PlayervehicleInteraction> playervehicleInteraction;
  engine::Ref<PlayerWeaponsInteraction> weaponsInteraction;
  // Found on this same object; when null, the tool methods play nothing.
  engine::Animator* anim = nullptr;
  bool isButtonDown = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // `speed` is ignored while a vehicle ride has time left.
  void ActivateControls(bool state, float speed);
  void UpdateCharacterSpeed(float speed);
  void StopPlayer();
  void MovePlayer();
  void ChangePlayerPosition(engine::Transform* newPosition);
  void ActivateTouchPad(bool state);
  void UpdateSensitivity(float value);
  void AddToIgnoreCollision(engine::BoxCollider* collider);
  void RemoveItemToIgnoreCollision();
  void OnUpdateTool(const std::string& toolName);
  void ApplyTool();
  void PointerUp();
  void WashTool();
  void Dustbin();

 private:
  void SetMaxSpeed(float speed);
};

}  // namespace game
