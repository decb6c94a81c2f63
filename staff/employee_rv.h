// EmployeeRV: an idle hire placeholder on a free work place, hired for a number of rewarded videos.
#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "premises/interactable_objects.h"
#include "staff/departments.h"
#include "staff/employee_type.h"

namespace engine {
class Animator;
class GameObject;
class TextMesh;
}  // namespace engine

namespace game {

class EmployeeRV : public engine::Behaviour, public InteractableObjects {
 public:
  std::string employeeName;  // empty: the type's name
  int requiredRVToUnlock = 3;
  engine::Ref<engine::GameObject> canvas;
  EmployeeData employeeData;  // authored by its index; see Person()
  int deptIndex = 0;
  int workPlaceIndex = 0;
  float dutyTime = 1;  // game days
  int totalRVWatched = 0;
  engine::Ref<engine::TextMesh> remaningAdsText;
  engine::Ref<engine::Animator> animator;
  EmployeeType deptEmployeeType = EmployeeType::ServiceOfficer;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnEnable() override;

  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;

  // One watched video; the last one needed hires the person.
  void EmployeeRVSuceess();
  void EmploeeRVFailure() {}
  void updateUI();
  void SetEmployeeToIdle();
  // The registry's entry for the person, taken the first time it is asked for, so prices, times
  // and the unlock level are authored once. The managers ask before a placeholder is ever shown,
  // when it has not started yet.
  const EmployeeData& Person();

 private:
  void OpenOffer();
  bool shownOnce_ = false;
  bool personTaken_ = false;
};

}  // namespace game
