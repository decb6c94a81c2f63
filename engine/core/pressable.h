// Pressable: what a script's "press NAME" acts on (UI buttons implement it).
#pragma once

namespace engine {

class Pressable {
 public:
  virtual ~Pressable() = default;
  virtual bool IsInteractable() const = 0;
  virtual void Press() = 0;
};

}  // namespace engine
