// StaffTabButton: binds an authored button of the hiring or staff tab to one of the tab's operations.
#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class StaffTabButton : public engine::Behaviour {
 public:
  std::string action;  // an operation of the hiring or staff tab, by name
  float floatArg = 0;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  // Runs the named operation; false when no operation has that name or its tab is not there.
  bool Run() const;
  static bool IsKnownAction(const std::string& name);
};

}  // namespace game
