// HiringRVPanel: the offer shown at a hire placeholder: who, for how long, for how many videos.
#pragma once
#include <functional>
#include <string>

#include "core/ui_label.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "staff/employee_type.h"

namespace engine {
class GameObject;
}

namespace game {

class HiringRVPanel : public engine::Behaviour {
 public:
  using Response = std::function<void(const std::string&)>;
  static HiringRVPanel* instance;

  UiPanel panel;
  UiLabel headingText;
  UiLabel dutyText;
  UiLabel videosText;
  engine::Ref<engine::GameObject> watchButton;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Open(EmployeeType type, const std::string& name, float dutyTime, int videos, Response success, Response failure);
  void Close();
  void OnWatchPressed();
  bool IsOpen() const { return panel.shown; }

 private:
  Response success_, failure_;
};

}  // namespace game
