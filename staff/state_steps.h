// StateSteps: a role's table of one step function per employee state, dispatched each frame.
#pragma once
#include <array>
#include <initializer_list>
#include <utility>

#include "staff/employeestate.h"

namespace game {

template <class Role>
class StateSteps {
 public:
  using Step = void (Role::*)();
  StateSteps(std::initializer_list<std::pair<Employeestate, Step>> steps) {
    for (const auto& [state, step] : steps) steps_[static_cast<size_t>(state)] = step;
  }
  // Runs the state's step; states without one do nothing.
  void Run(Role& role, Employeestate state) const {
    const auto i = static_cast<size_t>(state);
    if (i < steps_.size() && steps_[i]) (role.*steps_[i])();
  }

 private:
  std::array<Step, kEmployeestateCount> steps_{};
};

}  // namespace game
