// StateSteps: an agent's table of one step per state of its state machine, run each frame. The
// table must name every state exactly once, so a state added to the enum without a step, or a
// state given two, fails to build; the states with no work are listed in `NothingToDoIn`.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/enum_count.h"

namespace engine {

// The states in which a role has no per-frame work: the omission is written down, not forgotten.
template <class State, size_t M>
struct NothingToDoIn {
  State states[M];
};
template <class State, class... More>
NothingToDoIn(State, More...) -> NothingToDoIn<State, 1 + sizeof...(More)>;

// Both lists, so a named group of states can be shared by several tables.
template <class State, size_t M, size_t K>
constexpr NothingToDoIn<State, M + K> operator+(const NothingToDoIn<State, M>& a, const NothingToDoIn<State, K>& b) {
  NothingToDoIn<State, M + K> both{};
  for (size_t i = 0; i < M; ++i) both.states[i] = a.states[i];
  for (size_t i = 0; i < K; ++i) both.states[M + i] = b.states[i];
  return both;
}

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

  // A table in which every state has a step.
  template <size_t N>
  consteval StateSteps(const Entry (&entries)[N]) {
    static_assert(N == kStateCount, "every state of the enum needs exactly one step (or NothingToDoIn)");
    for (const Entry& e : entries) Name(e.state, e.step);
  }
  template <size_t N, size_t M>
  consteval StateSteps(const Entry (&entries)[N], const NothingToDoIn<State, M>& idle) {
    static_assert(N + M == kStateCount, "every state of the enum needs exactly one step (or NothingToDoIn)");
    for (const Entry& e : entries) Name(e.state, e.step);
    for (const State state : idle.states) Name(state, nullptr);
  }

  // Runs the state's step; a value outside the enum (a damaged record) does nothing.
  void Run(Role& role, State state) const {
    const auto i = static_cast<std::intmax_t>(state);
    if (i < 0 || i >= kStateCount) return;
    if (const Step step = steps_[static_cast<size_t>(i)]) (role.*step)();
  }

 private:
  consteval void Name(State state, Step step) {
    const auto i = static_cast<std::intmax_t>(state);
    if (i < 0 || i >= kStateCount) state_steps_detail::AStateIsOutsideItsEnum();
    if (named_[static_cast<size_t>(i)]) state_steps_detail::AStateHasTwoSteps();
    named_[static_cast<size_t>(i)] = true;
    steps_[static_cast<size_t>(i)] = step;
  }

  std::array<Step, kStateCount> steps_{};
  std::array<bool, kStateCount> named_{};
};

}  // namespace engine
