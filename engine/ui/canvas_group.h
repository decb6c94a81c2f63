// CanvasGroup: fades a subtree and can make it ignore touches or refuse interaction.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/tracked.h"

namespace engine {

class CanvasGroup : public Behaviour {
 public:
  Tracked<float, CanvasGroup> alpha{this, 1};
  bool interactable = true;  // read afresh by controls, not kept in draw lists
  bool blocksRaycasts = true;  // touches only
  Tracked<bool, CanvasGroup> ignoreParentGroups{this, false};

  void ReadFields(FieldReader& f) override;
  void OnEnable() override;
  void OnDisable() override;
  // A field a draw list keeps changed.
  void MarkChanged();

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
