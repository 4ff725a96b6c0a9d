#pragma once
// The amazon agent's skills. A: a charging spear thrust; the knock-down blow pushes
// three times as hard. D: a war cry without invulnerability whose clip calls "Buff"
// (allies around her take half damage for 10 s) and "Buff Damage Increase" (they deal
// half as much again for 10 s), herself included.
#include <vector>

#include "engine/core/Layers.h"
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_AgentAmazon : public AnimationSkill {
 public:
  static constexpr blocks::KnockHit kKnockHit{.forceScale = {3.0f, 3.0f}};
  static constexpr blocks::DashStep kCharge{.force = 10000.0f, .perFrameTime = true, .maxSpeed = 8.0f};
  static constexpr float kBuffAmount = 0.5f;
  static constexpr float kBuffDuration = 10.0f;  // seconds

  engine::LayerMask skillBuffLayerTarget;  // own side, set before the first frame
  std::vector<engine::Ref<engine::GameObject>> buffDmg;

  static void Describe(engine::Fields<Skill_AgentAmazon>& f) { AnimationSkill::Describe(f); }
  void Start() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void HitSkillA() override;
  void SkillMove() override;
};

}  // namespace game
