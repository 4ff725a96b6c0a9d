#pragma once
// The mecha-tron's chase: it flies toward its target and keeps about five units above it,
// rising while the target is less than that below and sinking while it is more, so its
// cannon looks down on the street. SkillChecker_MechaTronGoAbove keeps its body afloat.
//
// Hook-up: on the fighter's root or a child of it (below AI_Basic), named by the brain's
// `chaseStateOverride`; the kind's data says it flies and its hub jumps without the charge.
#include "engine/assets/Fields.h"
#include "engine/core/Object.h"
#include "game/ai/AI_State.h"

namespace game {

class AI_Basic;

class AI_State_Chase_FlyingMechatron : public AI_State {
 public:
  static constexpr float kHoverAbove = 5.0f;  // world units above the target

  engine::Ref<AI_Basic> ai;

  static void Describe(engine::Fields<AI_State_Chase_FlyingMechatron>& f);
  void Awake() override;
  void Action() override;
};

}  // namespace game
