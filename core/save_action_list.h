// SaveActionList: the game scene's save actions in registration order, each run so that one
// failing action never stops the others.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace game {

// A save action writes one record; false when the write failed.
using SaveAction = std::function<bool()>;

class SaveActionList {
 public:
  void Add(SaveAction action) { actions_.push_back(std::move(action)); }
  void Clear() { actions_.clear(); }
  size_t Count() const { return actions_.size(); }
  // Runs action `index`; a failure (false or an exception) is logged and reported as false.
  bool Run(size_t index) const;
  struct Outcome {
    uint64_t ticket = 0;  // the background writer's ticket of the save, 0 when nothing was written
    bool allSaved = true;
  };
  // One pass over every action, the list's length read again before each, at one moment: the
  // records they write are one save, committed together.
  Outcome RunAll() const;

 private:
  std::vector<SaveAction> actions_;
};

}  // namespace game
