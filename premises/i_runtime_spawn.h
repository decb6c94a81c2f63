// IRuntimeSpawn: told to objects created during play, by buying or by loading a save.
#pragma once

namespace game {

class IRuntimeSpawn {
 public:
  virtual ~IRuntimeSpawn() = default;
  // Just created by buying, in the hand or from an opened box.
  virtual void OnNewSpawnItem() = 0;
  // Just recreated from its saved record.
  virtual void OnSpawnSavedItem() = 0;
};

}  // namespace game
