// LabelLocalizer: gives every label of the scenes and templates its localized-text component and
// right-to-left wrapper, and every world text its LocalizeWorldText, so each text the game shows
// follows the language without authoring one on every label. A label authored with its own
// component keeps it.
#pragma once
#include <cstdint>

namespace engine {
class Engine;
}

namespace game {

class LabelLocalizer {
 public:
  // Cheap when no label came since the last call: the engine counts them as they are added.
  void AttachToNewLabels(engine::Engine& engine);

 private:
  uint64_t labelsSeen_ = 0;
  uint64_t worldTextsSeen_ = 0;
};

}  // namespace game
