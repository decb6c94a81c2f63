// CounterUnlockGates: the checks both bank counter unlock points make before asking the hub, and
// the tutorial step they report for a counter.
#pragma once

namespace game {

class CounterUnlockGates {
 public:
  static constexpr const char* kHandsBusy = "Cannot Unlock Counter while Holding an item!";

  // The player holds an item or a tool.
  static bool HandsBusy();
  // The hover line: the refusal while the hands are busy, else `text` with `general` icon or none.
  static void Hover(const char* text, bool generalIcon);
  // Empty hands, ten opened accounts, then the tutorial's progress; false after showing the refusal.
  static bool Pass(int counterIndex);
  // The tutorial step of unlocking counters 1 to 3; other counters have none.
  static void ReportTutorialStep(int counterIndex);
};

}  // namespace game
