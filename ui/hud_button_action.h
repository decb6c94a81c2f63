// HudButtonAction: binds an authored button (and, on a desktop, a key) to one of the HUD hub's
// public operations, named in the data with its argument.
#pragma once
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/input/key.h"

namespace game {

class HudButtonAction : public engine::Behaviour {
 public:
  std::string action;
  int intArg = 0;
  float floatArg = 0;
  std::string textArg;
  std::string key;  // a key name ("E", "F", "Escape"); empty for none

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Update() override;

  // Runs the named operation on the HUD hub; false when no operation has that name.
  bool Run() const;
  static bool IsKnownAction(const std::string& name);

 private:
  std::optional<engine::Key> key_;
};

}  // namespace game
