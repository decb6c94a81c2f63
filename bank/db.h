// db: a diagnostic component that logs every row of the users table in a side file when it starts.
#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace game {

// Reads "Plugins/Users.s3db" from the read-only data folder; nothing in the game depends on it.
class db : public engine::Behaviour {
 public:
  void Start() override;

  static std::string FilePath();
};

}  // namespace game
