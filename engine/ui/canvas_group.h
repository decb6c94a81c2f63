// CanvasGroup: fades a subtree and can make it ignore touches or refuse interaction.
#pragma once
#include "engine/core/behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void ReadFields(FieldReader& f) override;

  // The combined effect of the enabled groups on `object` and its ancestors, up to one that
  // ignores its parents.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect On(const GameObject& object);
};

}  // namespace engine
