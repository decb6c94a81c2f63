// EmployeeDisplayButton: one hireable person in the hiring tab: role, description, times, price, lock.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "staff/departments.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class EmployeeDisplayButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> empTypeTxt, empDescTxt, responseTimeTxt, tagTxt, lockLevTxt, priceTxt;
  engine::Ref<engine::Image> tagImg, displayImg;
  engine::Ref<engine::GameObject> lockImg;
  engine::Ref<engine::GameObject> actionButton;
  int empIndex = 0;
  int reqLevel = 1;

  void ReadFields(engine::FieldReader& f) override;
  void SetItemUI(const EmployeeData& _emp, int _empIndex, int _reqLevel);
  void UpdateItemUI();
  void OnActionPressed();
};

}  // namespace game
