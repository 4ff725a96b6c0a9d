#pragma once
// The shield-bearer's skill A: a rallying call ("Buff") that halves the damage every
// ally around him takes for 20 s, himself included.
#include "engine/core/Layers.h"
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_Guardian : public AnimationSkill {
 public:
  static constexpr float kReduce = 0.5f;      // fraction of damage taken away
  static constexpr float kDuration = 20.0f;   // seconds

  engine::LayerMask skillBuffLayerTarget;  // own side, set before the first frame

  static void Describe(engine::Fields<Skill_Guardian>& f) { AnimationSkill::Describe(f); }
  void Start() override;
  void ActionSkill(std::string_view actionName) override;
};

}  // namespace game
