// LocalizeWorldText: a text standing in the world (a sign, a plate, a monitor's line) shown in the
// current language, as LocalizeText does for the screen's labels: whatever the game writes to its
// TextMesh becomes the key, and a language change shows it again.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class TextMesh;
}

namespace game {

class LocalizeWorldText : public engine::Behaviour {
 public:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The words the game wrote last, and what they read as now.
  const std::string& key() const { return key_; }

 private:
  void Show();
  engine::TextMesh* mesh_ = nullptr;
  std::string key_;
  std::string shown_;
  int64_t callback_ = 0;
};

}  // namespace game
