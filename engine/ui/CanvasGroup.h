#pragma once
// Fades and gates a whole branch of the interface. What a group says holds for its
// object and every descendant: alphas multiply down the tree, and a branch is
// interactable (buttons, sliders react) or blocks raycasts (takes touches, counts as
// "over the interface") only if every group above agrees. A group with
// `ignoreParentGroups` starts afresh from itself.
#include "engine/assets/Fields.h"
#include "engine/core/AlphaTarget.h"
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component, public IAlphaTarget {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Describe(Fields<CanvasGroup>& f);

  float animatedAlpha() const override { return alpha; }
  void SetAnimatedAlpha(float a) override { alpha = a < 0 ? 0 : a > 1 ? 1 : a; }
};

// The combined say of all groups above an object (and on it).
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Adds the groups on `object` to a parent's state.
  static GroupState Child(const GroupState& parent, const GameObject& object);
  // Walks from the root down to `object`.
  static GroupState Of(const GameObject& object);
};

}  // namespace engine
