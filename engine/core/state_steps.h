// StateSteps: an agent's table of one step per state of its state machine, run each frame. The
// table must name every state exactly once, so a state added to the enum without a step, or a
// state given two, fails to build; a state with no work names `kNothingToDo`.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/enum_count.h"

namespace engine {

// The step of a state that has no per-frame work: the omission is written down, not forgotten.
inline constexpr std::nullptr_t kNothingToDo = nullptr;

namespace state_steps_detail {
// Not constexpr: reaching one of these while the table is built stops the build at that line.
void AStateIsOutsideItsEnum();
void AStateHasTwoSteps();
}  // namespace state_steps_detail

template <class State, class Role>
class StateSteps {
 public:
  using Step = void (Role::*)();
  struct Entry {
    State state;
    Step step;
  };
  static constexpr int kStateCount = EnumCount<State>();

  template <size_t N>
  consteval StateSteps(const Entry (&entries)[N]) {
    static_assert(N == kStateCount, "every state of the enum needs exactly one step (kNothingToDo for none)");
    std::array<bool, kStateCount> named{};
    for (const Entry& e : entries) {
      const auto i = static_cast<std::intmax_t>(e.state);
      if (i < 0 || i >= kStateCount) state_steps_detail::AStateIsOutsideItsEnum();
      if (named[static_cast<size_t>(i)]) state_steps_detail::AStateHasTwoSteps();
      named[static_cast<size_t>(i)] = true;
      steps_[static_cast<size_t>(i)] = e.step;
    }
  }

  // Runs the state's step; a value outside the enum (a damaged record) does nothing.
  void Run(Role& role, State state) const {
    const auto i = static_cast<std::intmax_t>(state);
    if (i < 0 || i >= kStateCount) return;
    if (const Step step = steps_[static_cast<size_t>(i)]) (role.*step)();
  }

 private:
  std::array<Step, kStateCount> steps_{};
};

}  // namespace engine
